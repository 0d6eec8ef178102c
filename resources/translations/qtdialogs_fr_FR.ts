<?xml version='1.0' encoding='utf-8'?>
<!-- Texts of Qt's own file dialog that Qt's translations lack. -->
<TS version="2.1" language="fr_FR">
<context>
    <name>FileDialog</name>
    <message>
        <source>Filter</source>
        <translation>Filtre</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nom de fichier</translation>
    </message>
</context>
</TS>
