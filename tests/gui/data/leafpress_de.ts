<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A two-message German catalogue for the test that translations are
     found in the usual places; not a translation of the program. -->
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>leafpress::CMainDlg</name>
    <message>
        <source>Ready.</source>
        <translation>Bereit.</translation>
    </message>
    <message numerus="yes">
        <source>%n PDF file(s) in the list.</source>
        <translation>
            <numerusform>%n PDF-Datei in der Liste.</numerusform>
            <numerusform>%n PDF-Dateien in der Liste.</numerusform>
        </translation>
    </message>
</context>
</TS>
