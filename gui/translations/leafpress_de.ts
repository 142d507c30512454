<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>leaf::Messages</name>
    <message>
        <source>File not found or could not be opened</source>
        <translation>Datei nicht gefunden oder nicht zu öffnen</translation>
    </message>
    <message>
        <source>Not a PDF file or the PDF is corrupted</source>
        <translation>Keine PDF-Datei, oder die PDF ist beschädigt</translation>
    </message>
    <message>
        <source>The PDF is password protected</source>
        <translation>Die PDF ist passwortgeschützt</translation>
    </message>
    <message>
        <source>Wrong password</source>
        <translation>Falsches Passwort</translation>
    </message>
    <message>
        <source>Unsupported PDF security scheme</source>
        <translation>Nicht unterstütztes PDF-Sicherheitsverfahren</translation>
    </message>
    <message>
        <source>Files larger than 4 GB are not supported</source>
        <translation>Dateien über 4 GB werden nicht unterstützt</translation>
    </message>
    <message>
        <source>Page not found or content error</source>
        <translation>Seite nicht gefunden oder Fehler im Seiteninhalt</translation>
    </message>
    <message>
        <source>Unknown PDFium error %1</source>
        <translation>Unbekannter PDFium-Fehler %1</translation>
    </message>
    <message>
        <source>Cannot load page %1</source>
        <translation>Seite %1 kann nicht geladen werden</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Cannot write output file: %1</source>
        <translation>Die Ausgabedatei kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Cannot replace output file (is it open in Word?)</source>
        <translation>Die Ausgabedatei kann nicht ersetzt werden (ist sie in Word geöffnet?)</translation>
    </message>
    <message>
        <source>Output document exceeds 4 GB (ZIP64 not supported)</source>
        <translation>Das Ausgabedokument ist größer als 4 GB (ZIP64 wird nicht unterstützt)</translation>
    </message>
    <message>
        <source>Not enough memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Cannot read the input</source>
        <translation>Die Eingabe kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot write to standard output</source>
        <translation>In die Standardausgabe kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Unexpected internal error</source>
        <translation>Unerwarteter interner Fehler</translation>
    </message>
    <message>
        <source>%1 picture could not be read</source>
        <translation>%1 Bild konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1 pictures could not be read</source>
        <translation>%1 Bilder konnten nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1 picture beyond the %2 a page may hold was left out</source>
        <translation>%1 Bild über die %2 hinaus, die eine Seite enthalten darf, wurde weggelassen</translation>
    </message>
    <message>
        <source>%1 pictures beyond the %2 a page may hold were left out</source>
        <translation>%1 Bilder über die %2 hinaus, die eine Seite enthalten darf, wurden weggelassen</translation>
    </message>
    <message>
        <source>%1 picture could not be encoded</source>
        <translation>%1 Bild konnte nicht kodiert werden</translation>
    </message>
    <message>
        <source>%1 pictures could not be encoded</source>
        <translation>%1 Bilder konnten nicht kodiert werden</translation>
    </message>
    <message>
        <source>%1 character beyond the %2 a page may hold was left out</source>
        <translation>%1 Zeichen über die %2 hinaus, die eine Seite enthalten darf, wurde weggelassen</translation>
    </message>
    <message>
        <source>%1 characters beyond the %2 a page may hold were left out</source>
        <translation>%1 Zeichen über die %2 hinaus, die eine Seite enthalten darf, wurden weggelassen</translation>
    </message>
    <message>
        <source>the paths and images of the drawing beyond the %2 a page may hold were left out</source>
        <translation>die Pfade und Bilder der Zeichnung über die %2 hinaus, die eine Seite enthalten darf, wurden weggelassen</translation>
    </message>
    <message>
        <source>the paths and images of the drawings beyond the %2 a page may hold were left out</source>
        <translation>die Pfade und Bilder der Zeichnungen über die %2 hinaus, die eine Seite enthalten darf, wurden weggelassen</translation>
    </message>
    <message>
        <source>the page could not be rendered as a picture; it is missing</source>
        <translation>die Seite konnte nicht als Bild gerendert werden; sie fehlt</translation>
    </message>
    <message>
        <source>the pages could not be rendered as pictures; they are missing</source>
        <translation>die Seiten konnten nicht als Bilder gerendert werden; sie fehlen</translation>
    </message>
    <message>
        <source>the page could not be loaded again; its pictures are missing</source>
        <translation>die Seite konnte nicht erneut geladen werden; ihre Bilder fehlen</translation>
    </message>
    <message>
        <source>the pages could not be loaded again; their pictures are missing</source>
        <translation>die Seiten konnten nicht erneut geladen werden; ihre Bilder fehlen</translation>
    </message>
    <message>
        <source>the page could not be loaded; it is missing from the document</source>
        <translation>die Seite konnte nicht geladen werden; sie fehlt im Dokument</translation>
    </message>
    <message>
        <source>the pages could not be loaded; they are missing from the document</source>
        <translation>die Seiten konnten nicht geladen werden; sie fehlen im Dokument</translation>
    </message>
    <message>
        <source>the PDF is damaged; it was read from the objects that survive, and what they lost is missing</source>
        <translation>die PDF ist beschädigt; sie wurde aus den erhaltenen Objekten gelesen, und was diesen verloren ging, fehlt</translation>
    </message>
    <message>
        <source>the page came through blank: its content was lost</source>
        <translation>die Seite kam leer an: ihr Inhalt ging verloren</translation>
    </message>
    <message>
        <source>the pages came through blank: their content was lost</source>
        <translation>die Seiten kamen leer an: ihr Inhalt ging verloren</translation>
    </message>
    <message>
        <source>%1 character whose font gives no Unicode for it was left out</source>
        <translation>%1 Zeichen, für das die Schrift keinen Unicode-Wert angibt, wurde weggelassen</translation>
    </message>
    <message>
        <source>%1 characters whose font gives no Unicode for them were left out</source>
        <translation>%1 Zeichen, für die die Schrift keinen Unicode-Wert angibt, wurden weggelassen</translation>
    </message>
    <message>
        <source>%1 character of a font without a character map was read in code page %2</source>
        <translation>%1 Zeichen einer Schrift ohne Zeichenzuordnung wurde in Codepage %2 gelesen</translation>
    </message>
    <message>
        <source>%1 characters of fonts without a character map were read in code page %2</source>
        <translation>%1 Zeichen von Schriften ohne Zeichenzuordnung wurden in Codepage %2 gelesen</translation>
    </message>
    <message>
        <source>the scanned page was not read as text: no OCR language data is installed for it; it is kept as a picture</source>
        <translation>die gescannte Seite wurde nicht als Text gelesen: für sie sind keine OCR-Sprachdaten installiert; sie bleibt ein Bild</translation>
    </message>
    <message>
        <source>the scanned pages were not read as text: no OCR language data is installed for them; they are kept as pictures</source>
        <translation>die gescannten Seiten wurden nicht als Text gelesen: für sie sind keine OCR-Sprachdaten installiert; sie bleiben Bilder</translation>
    </message>
    <message>
        <source>the scanned page was read with too little confidence (%1 of the %2 needed); it is kept as a picture</source>
        <translation>die gescannte Seite wurde mit zu geringer Sicherheit gelesen (%1 der nötigen %2); sie bleibt ein Bild</translation>
    </message>
    <message>
        <source>the scanned pages were read with too little confidence (%1 of the %2 needed); they are kept as pictures</source>
        <translation>die gescannten Seiten wurden mit zu geringer Sicherheit gelesen (%1 der nötigen %2); sie bleiben Bilder</translation>
    </message>
    <message>
        <source>The converter could not be started</source>
        <translation>Der Konverter konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>The converter stopped unexpectedly</source>
        <translation>Der Konverter wurde unerwartet beendet</translation>
    </message>
</context>
<context>
    <name>leafpress::CAboutDlg</name>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>The Leafpress developers</source>
        <translation>Die Leafpress-Entwickler</translation>
    </message>
    <message>
        <source>Copyright © 2026 The Leafpress developers</source>
        <translation>Copyright © 2026 Die Leafpress-Entwickler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>leafpress::CDesktopPrompts</name>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>PDF-Dokumente (*.pdf)</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>No file manager could be opened. The Word files are in this folder:
%1</source>
        <translation>Es konnte keine Dateiverwaltung geöffnet werden. Die Word-Dateien liegen in diesem Ordner:
%1</translation>
    </message>
</context>
<context>
    <name>leafpress::CMainDlg</name>
    <message>
        <source>Leafpress</source>
        <translation>Leafpress</translation>
    </message>
    <message>
        <source>Drop PDF files or folders here, or use Add PDFs.</source>
        <translation>PDF-Dateien oder Ordner hierher ziehen oder „PDFs hinzufügen“ verwenden.</translation>
    </message>
    <message>
        <source>&amp;Add PDFs...</source>
        <translation>PDFs &amp;hinzufügen...</translation>
    </message>
    <message>
        <source>Add f&amp;older...</source>
        <translation>&amp;Ordner hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message>
        <source>Save Word files to</source>
        <translation>Word-Dateien speichern</translation>
    </message>
    <message>
        <source>Same folder as each &amp;PDF</source>
        <translation>Im Ordner der jeweiligen &amp;PDF</translation>
    </message>
    <message>
        <source>This fol&amp;der:</source>
        <translation>In &amp;diesem Ordner:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Alt+B</source>
        <translation>Alt+U</translation>
    </message>
    <message>
        <source>Choose the folder for the Word files (%1)</source>
        <translation>Ordner für die Word-Dateien wählen (%1)</translation>
    </message>
    <message>
        <source>Choose the folder for the Word files</source>
        <translation>Ordner für die Word-Dateien wählen</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Open output &amp;folder when done</source>
        <translation>Zielordner danach ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Ready.</source>
        <translation>Bereit.</translation>
    </message>
    <message>
        <source>&amp;Convert</source>
        <translation>Kon&amp;vertieren</translation>
    </message>
    <message>
        <source>Clos&amp;e</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Show in &amp;Folder</source>
        <translation>Im &amp;Ordner zeigen</translation>
    </message>
    <message>
        <source>&amp;Convert Again</source>
        <translation>Erneut &amp;konvertieren</translation>
    </message>
    <message>
        <source>&amp;About Leafpress...</source>
        <translation>Ü&amp;ber Leafpress...</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Word file</source>
        <translation>Word-Datei</translation>
    </message>
    <message numerus="yes">
        <source>%n PDF file(s) in the list.</source>
        <translation>
            <numerusform>%n PDF-Datei in der Liste.</numerusform>
            <numerusform>%n PDF-Dateien in der Liste.</numerusform>
        </translation>
    </message>
    <message>
        <source>No new PDF files found.</source>
        <translation>Keine neuen PDF-Dateien gefunden.</translation>
    </message>
    <message>
        <source>Word file: %1</source>
        <translation>Word-Datei: %1</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Anhalten</translation>
    </message>
    <message>
        <source>Add PDFs</source>
        <translation>PDFs hinzufügen</translation>
    </message>
    <message>
        <source>Add all PDFs in a folder (including subfolders)</source>
        <translation>Alle PDFs eines Ordners hinzufügen (mit Unterordnern)</translation>
    </message>
    <message>
        <source>The file is no longer there:
%1</source>
        <translation>Die Datei ist nicht mehr vorhanden:
%1</translation>
    </message>
    <message>
        <source>No application is set up to open PDF documents. The file is:
%1</source>
        <translation>Es ist kein Programm zum Öffnen von PDF-Dokumenten eingerichtet. Die Datei ist:
%1</translation>
    </message>
    <message>
        <source>No application is set up to open Word documents (.docx). Install a word processor, or open the file from one. It is saved as:
%1</source>
        <translation>Es ist kein Programm zum Öffnen von Word-Dokumenten (.docx) eingerichtet. Installieren Sie eine Textverarbeitung, oder öffnen Sie die Datei aus einer heraus. Sie ist gespeichert als:
%1</translation>
    </message>
    <message>
        <source>Leafpress converter, no Office needed</source>
        <translation>Leafpress-Konverter, ganz ohne Office</translation>
    </message>
    <message>
        <source>BSD-3-Clause licence; uses PDFium (licenses in the licenses folder).</source>
        <translation>Lizenz BSD-3-Clause; verwendet PDFium (Lizenzen im Ordner „licenses“).</translation>
    </message>
    <message>
        <source>Stopping after the current page...</source>
        <translation>Wird nach der aktuellen Seite angehalten...</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>In der Warteschlange</translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation>Wird konvertiert...</translation>
    </message>
    <message>
        <source>Choose an output folder.</source>
        <translation>Wählen Sie einen Zielordner.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a full path. Type one that starts with / or ~, or pick the folder with the button beside the box.</source>
        <translation>„%1“ ist kein vollständiger Pfad. Geben Sie einen ein, der mit / oder ~ beginnt, oder wählen Sie den Ordner mit der Schaltfläche neben dem Feld.</translation>
    </message>
    <message>
        <source>The output folder cannot be created:
</source>
        <translation>Der Zielordner kann nicht angelegt werden:
</translation>
    </message>
    <message>
        <source>All files are already converted. Convert them again?</source>
        <translation>Alle Dateien sind bereits konvertiert. Erneut konvertieren?</translation>
    </message>
    <message>
        <source>Convert &amp;Again</source>
        <translation>Erneut &amp;konvertieren</translation>
    </message>
    <message numerus="yes">
        <source>%n converted file(s) used other options or another output folder.

Convert them again with the current ones, or skip them and convert only the files not converted yet?</source>
        <translation>
            <numerusform>%n konvertierte Datei wurde mit anderen Optionen oder in einen anderen Zielordner konvertiert.

Mit den aktuellen Einstellungen erneut konvertieren, oder sie überspringen und nur die noch nicht konvertierten Dateien konvertieren?</numerusform>
            <numerusform>%n konvertierte Dateien wurden mit anderen Optionen oder in einen anderen Zielordner konvertiert.

Mit den aktuellen Einstellungen erneut konvertieren, oder sie überspringen und nur die noch nicht konvertierten Dateien konvertieren?</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Skip Them</source>
        <translation>Ü&amp;berspringen</translation>
    </message>
    <message numerus="yes">
        <source>%n Word file(s) already exist.

Replace them, or keep them and save the new files as &quot;name (2).docx&quot;?</source>
        <translation>
            <numerusform>%n Word-Datei ist bereits vorhanden.

Soll sie ersetzt werden, oder soll sie bleiben und die neue Datei als „Name (2).docx“ gespeichert werden?</numerusform>
            <numerusform>%n Word-Dateien sind bereits vorhanden.

Sollen sie ersetzt werden, oder sollen sie bleiben und die neuen Dateien als „Name (2).docx“ gespeichert werden?</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>&amp;Keep Both</source>
        <translation>&amp;Beide behalten</translation>
    </message>
    <message>
        <source>Opening...</source>
        <translation>Wird geöffnet...</translation>
    </message>
    <message>
        <source>Converting file %1 of %2: %3</source>
        <translation>Konvertiere Datei %1 von %2: %3</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>Page %1: %2</source>
        <translation>Seite %1: %2</translation>
    </message>
    <message>
        <source>Pages %1: %2</source>
        <translation>Seiten %1: %2</translation>
    </message>
    <message>
        <source>Done - %1, %2</source>
        <translation>Fertig – %1, %2</translation>
    </message>
    <message numerus="yes">
        <source>%n paragraph(s)</source>
        <translation>
            <numerusform>%n Absatz</numerusform>
            <numerusform>%n Absätze</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n image(s)</source>
        <translation>
            <numerusform>%n Bild</numerusform>
            <numerusform>%n Bilder</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n scanned page(s)</source>
        <translation>
            <numerusform>, %n gescannte Seite</numerusform>
            <numerusform>, %n gescannte Seiten</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Skipped (password)</source>
        <translation>Übersprungen (Passwort)</translation>
    </message>
    <message>
        <source>Error: </source>
        <translation>Fehler: </translation>
    </message>
    <message numerus="yes">
        <source>, %n warning(s)</source>
        <translation>
            <numerusform>, %n Warnung</numerusform>
            <numerusform>, %n Warnungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Converted %1 of %n file(s)</source>
        <translation>
            <numerusform>%1 von %n Datei konvertiert</numerusform>
            <numerusform>%1 von %n Dateien konvertiert</numerusform>
        </translation>
    </message>
    <message>
        <source> (stopped)</source>
        <translation> (angehalten)</translation>
    </message>
    <message numerus="yes">
        <source> %n failed.</source>
        <translation>
            <numerusform> %n fehlgeschlagen.</numerusform>
            <numerusform> %n fehlgeschlagen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> %n skipped (password).</source>
        <translation>
            <numerusform> %n übersprungen (Passwort).</numerusform>
            <numerusform> %n übersprungen (Passwort).</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Waiting for password...</source>
        <translation>Wartet auf das Passwort...</translation>
    </message>
    <message numerus="yes">
        <source>Wrong password for &quot;%1&quot;. Try again (%n tries left):</source>
        <translation>
            <numerusform>Falsches Passwort für „%1“. Noch einmal versuchen (noch %n Versuch):</numerusform>
            <numerusform>Falsches Passwort für „%1“. Noch einmal versuchen (noch %n Versuche):</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;%1&quot; is password protected. Enter its password:</source>
        <translation>„%1“ ist passwortgeschützt. Geben Sie das Passwort ein:</translation>
    </message>
    <message numerus="yes">
        <source>The list holds %n file(s) not converted yet. Close anyway?</source>
        <translation>
            <numerusform>Die Liste enthält %n noch nicht konvertierte Datei. Trotzdem schließen?</numerusform>
            <numerusform>Die Liste enthält %n noch nicht konvertierte Dateien. Trotzdem schließen?</numerusform>
        </translation>
    </message>
    <message>
        <source>Close &amp;Anyway</source>
        <translation>&amp;Trotzdem schließen</translation>
    </message>
    <message>
        <source>A conversion is running. Stop it and close?</source>
        <translation>Eine Konvertierung läuft. Anhalten und schließen?</translation>
    </message>
    <message>
        <source>&amp;Stop and Close</source>
        <translation>&amp;Anhalten und schließen</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Wird angehalten...</translation>
    </message>
    <message>
        <source>eng+deu</source>
        <translation>deu+eng</translation>
    </message>
    <message>
        <source>The languages scanned pages are read in, joined by +, such as eng+deu. Empty: the document&apos;s own language when it is installed, else English.</source>
        <translation>Die Sprachen, in denen gescannte Seiten gelesen werden, verbunden mit +, etwa deu+eng. Leer: die Sprache des Dokuments, wenn sie installiert ist, sonst Englisch.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a list of OCR languages. Name them as Tesseract does, joined by +, such as eng+deu, or leave the box empty.</source>
        <translation>„%1“ ist keine Liste von OCR-Sprachen. Nennen Sie sie wie Tesseract, verbunden mit +, etwa deu+eng, oder lassen Sie das Feld leer.</translation>
    </message>
    <message>
        <source>E&amp;xtra options</source>
        <translation>Weite&amp;re Optionen</translation>
    </message>
    <message>
        <source>OCR languages (empty: automatic):</source>
        <translation>OCR-Sprachen (leer: automatisch):</translation>
    </message>
</context>
<context>
    <name>leafpress::CPasswordDlg</name>
    <message>
        <source>Password required</source>
        <translation>Passwort erforderlich</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Skip file</source>
        <translation>Datei überspringen</translation>
    </message>
</context>
<context>
    <name>leafpress::CommandLine</name>
    <message>
        <source>Usage: leafpress [PDF files or folders...]

Converts PDF documents into editable Word documents (.docx). The files given,
and every PDF in the folders given, are added to the list as if dropped on it.

Options:
  -h, --help     Show this help and exit.
  -v, --version  Show the version and exit.
  --             Take every later argument as a file or folder.
</source>
        <translation>Aufruf: leafpress [PDF-Dateien oder Ordner...]

Konvertiert PDF-Dokumente in bearbeitbare Word-Dokumente (.docx). Die angegebenen
Dateien und alle PDFs in den angegebenen Ordnern kommen in die Liste, als wären sie
hineingezogen worden.

Optionen:
  -h, --help     Diese Hilfe zeigen und beenden.
  -v, --version  Die Version zeigen und beenden.
  --             Jedes weitere Argument als Datei oder Ordner nehmen.
</translation>
    </message>
    <message>
        <source>leafpress: unknown option &quot;%1&quot;
</source>
        <translation>leafpress: unbekannte Option „%1“
</translation>
    </message>
    <message>
        <source>leafpress: no display found. Leafpress needs a graphical session (DISPLAY or WAYLAND_DISPLAY is not set); to convert from a terminal, use leafconv.
</source>
        <translation>leafpress: keine Anzeige gefunden. Leafpress braucht eine grafische Sitzung (DISPLAY oder WAYLAND_DISPLAY ist nicht gesetzt); im Terminal konvertiert leafconv.
</translation>
    </message>
</context>
<context>
    <name>leafpress::FileList</name>
    <message>
        <source>Password protected</source>
        <translation>Passwortgeschützt</translation>
    </message>
    <message>
        <source>Cannot open (will try)</source>
        <translation>Nicht lesbar (wird versucht)</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation>Wird konvertiert...</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Übersprungen</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
</context>
<context>
    <name>leafpress::Options</name>
    <message>
        <source>Extract &amp;images</source>
        <translation>&amp;Bilder übernehmen</translation>
    </message>
    <message>
        <source>Detect &amp;headings (Word navigation pane)</source>
        <translation>Über&amp;schriften erkennen (Word-Navigation)</translation>
    </message>
    <message>
        <source>Remove headers, footers and page &amp;numbers</source>
        <translation>Kopf-, Fußzeilen und Seiten&amp;zahlen entfernen</translation>
    </message>
    <message>
        <source>Start each PDF page on a new &amp;Word page</source>
        <translation>Jede PDF-Seite auf neuer &amp;Word-Seite beginnen</translation>
    </message>
    <message>
        <source>Insert scanned (text-less) pages as pic&amp;tures</source>
        <translation>Gescannte Seiten (ohne Text) als Grafi&amp;ken</translation>
    </message>
    <message>
        <source>Co&amp;mpress the Word files</source>
        <translation>Word-Dateien kompri&amp;mieren</translation>
    </message>
    <message>
        <source>Smaller files that take a little longer to write</source>
        <translation>Kleinere Dateien, deren Schreiben etwas länger dauert</translation>
    </message>
    <message>
        <source>Detect tables (editable &amp;grids)</source>
        <translation>&amp;Tabellen erkennen (bearbeitbare Raster)</translation>
    </message>
    <message>
        <source>&amp;Keep links, outline and lists</source>
        <translation>Links, &amp;Gliederung und Listen behalten</translation>
    </message>
    <message>
        <source>Text in Word col&amp;umns</source>
        <translation>Text in Word-Spalte&amp;n</translation>
    </message>
    <message>
        <source>Mo&amp;ve running heads into the Word header and footer</source>
        <translation>Kolumnentitel in Word-Kopf- und Fußzeile &amp;übernehmen</translation>
    </message>
    <message>
        <source>What is removed as running heads and page numbers becomes the Word document&apos;s page header and footer</source>
        <translation>Was als Kolumnentitel und Seitenzahlen entfernt wird, wird zur Kopf- und Fußzeile des Word-Dokuments</translation>
    </message>
    <message>
        <source>Scanned pages become editable text; off: they stay page pictures</source>
        <translation>Gescannte Seiten werden bearbeitbarer Text; aus: sie bleiben Seitenbilder</translation>
    </message>
    <message>
        <source>Read scanned pages as text b&amp;y OCR</source>
        <translation>Gescannte Seiten als Te&amp;xt lesen (OCR)</translation>
    </message>
</context>
</TS>
