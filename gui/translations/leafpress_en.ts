<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>leaf::Messages</name>
    <message>
        <source>File not found or could not be opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a PDF file or the PDF is corrupted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF is password protected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported PDF security scheme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files larger than 4 GB are not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page not found or content error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown PDFium error %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot load page %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write output file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot replace output file (is it open in Word?)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output document exceeds 4 GB (ZIP64 not supported)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write to standard output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected internal error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 picture could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 pictures could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 picture beyond the %2 a page may hold was left out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 pictures beyond the %2 a page may hold were left out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 picture could not be encoded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 pictures could not be encoded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 character beyond the %2 a page may hold was left out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 characters beyond the %2 a page may hold were left out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the paths and images of the drawing beyond the %2 a page may hold were left out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the paths and images of the drawings beyond the %2 a page may hold were left out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the page could not be rendered as a picture; it is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the pages could not be rendered as pictures; they are missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the page could not be loaded again; its pictures are missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the pages could not be loaded again; their pictures are missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the page could not be loaded; it is missing from the document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the pages could not be loaded; they are missing from the document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the PDF is damaged; it was read from the objects that survive, and what they lost is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the page came through blank: its content was lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the pages came through blank: their content was lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the scanned page was not read as text: no OCR language data is installed for it; it is kept as a picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the scanned pages were not read as text: no OCR language data is installed for them; they are kept as pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the scanned page was read with too little confidence (%1 of the %2 needed); it is kept as a picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the scanned pages were read with too little confidence (%1 of the %2 needed); they are kept as pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 character whose font gives no Unicode for it was left out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 characters whose font gives no Unicode for them were left out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 character of a font without a character map was read in code page %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 characters of fonts without a character map were read in code page %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The converter could not be started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The converter stopped unexpectedly</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>leafpress::CAboutDlg</name>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Leafpress developers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright © 2026 The Leafpress developers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>leafpress::CDesktopPrompts</name>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file manager could be opened. The Word files are in this folder:
%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>leafpress::CMainDlg</name>
    <message>
        <source>Leafpress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop PDF files or folders here, or use Add PDFs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add PDFs...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add f&amp;older...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Word files to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Same folder as each &amp;PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This fol&amp;der:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the folder for the Word files (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the folder for the Word files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open output &amp;folder when done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Convert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clos&amp;e</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Leafpress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n PDF file(s) in the list.</source>
        <translation>
            <numerusform>%n PDF file in the list.</numerusform>
            <numerusform>%n PDF files in the list.</numerusform>
        </translation>
    </message>
    <message>
        <source>No new PDF files found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add PDFs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add all PDFs in a folder (including subfolders)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leafpress converter, no Office needed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping after the current page...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Queued</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose an output folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a full path. Type one that starts with / or ~, or pick the folder with the button beside the box.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output folder cannot be created:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files are already converted. Convert them again?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done - %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n paragraph(s)</source>
        <translation>
            <numerusform>%n paragraph</numerusform>
            <numerusform>%n paragraphs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n image(s)</source>
        <translation>
            <numerusform>%n image</numerusform>
            <numerusform>%n images</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n scanned page(s)</source>
        <translation>
            <numerusform>, %n scanned page</numerusform>
            <numerusform>, %n scanned pages</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped (password)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error: </source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>, %n warning(s)</source>
        <translation>
            <numerusform>, %n warning</numerusform>
            <numerusform>, %n warnings</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Converted %1 of %n file(s)</source>
        <translation>
            <numerusform>Converted %1 of %n file</numerusform>
            <numerusform>Converted %1 of %n files</numerusform>
        </translation>
    </message>
    <message>
        <source> (stopped)</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Wrong password for &quot;%1&quot;. Try again (%n tries left):</source>
        <translation>
            <numerusform>Wrong password for &quot;%1&quot;. Try again (%n try left):</numerusform>
            <numerusform>Wrong password for &quot;%1&quot;. Try again (%n tries left):</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;%1&quot; is password protected. Enter its password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for password...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A conversion is running. Stop it and close?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BSD-3-Clause licence; uses PDFium (licenses in the licenses folder).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pages %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The list holds %n file(s) not converted yet. Close anyway?</source>
        <translation>
            <numerusform>The list holds %n file not converted yet. Close anyway?</numerusform>
            <numerusform>The list holds %n files not converted yet. Close anyway?</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in &amp;Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Convert Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is no longer there:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No application is set up to open PDF documents. The file is:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No application is set up to open Word documents (.docx). Install a word processor, or open the file from one. It is saved as:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert &amp;Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n converted file(s) used other options or another output folder.

Convert them again with the current ones, or skip them and convert only the files not converted yet?</source>
        <translation>
            <numerusform>%n converted file used other options or another output folder.

Convert it again with the current ones, or skip it and convert only the files not converted yet?</numerusform>
            <numerusform>%n converted files used other options or another output folder.

Convert them again with the current ones, or skip them and convert only the files not converted yet?</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Skip Them</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n Word file(s) already exist.

Replace them, or keep them and save the new files as &quot;name (2).docx&quot;?</source>
        <translation>
            <numerusform>%n Word file already exists.

Replace it, or keep it and save the new file as &quot;name (2).docx&quot;?</numerusform>
            <numerusform>%n Word files already exist.

Replace them, or keep them and save the new files as &quot;name (2).docx&quot;?</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keep Both</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting file %1 of %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source> %n failed.</source>
        <translation>
            <numerusform> %n failed.</numerusform>
            <numerusform> %n failed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> %n skipped (password).</source>
        <translation>
            <numerusform> %n skipped (password).</numerusform>
            <numerusform> %n skipped (password).</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close &amp;Anyway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Stop and Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eng+deu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The languages scanned pages are read in, joined by +, such as eng+deu. Empty: the document&apos;s own language when it is installed, else English.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a list of OCR languages. Name them as Tesseract does, joined by +, such as eng+deu, or leave the box empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xtra options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OCR languages (empty: automatic):</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>leafpress::CPasswordDlg</name>
    <message>
        <source>Password required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip file</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>leafpress: unknown option &quot;%1&quot;
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>leafpress: no display found. Leafpress needs a graphical session (DISPLAY or WAYLAND_DISPLAY is not set); to convert from a terminal, use leafconv.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>leafpress::FileList</name>
    <message>
        <source>Password protected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open (will try)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>leafpress::Options</name>
    <message>
        <source>Extract &amp;images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detect &amp;headings (Word navigation pane)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove headers, footers and page &amp;numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start each PDF page on a new &amp;Word page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert scanned (text-less) pages as pic&amp;tures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Co&amp;mpress the Word files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smaller files that take a little longer to write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detect tables (editable &amp;grids)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keep links, outline and lists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text in Word col&amp;umns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mo&amp;ve running heads into the Word header and footer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What is removed as running heads and page numbers becomes the Word document&apos;s page header and footer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanned pages become editable text; off: they stay page pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read scanned pages as text b&amp;y OCR</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
