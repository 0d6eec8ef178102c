<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>EntityTreeModel</name>
    <message>
        <source>Installation %1</source>
        <translation>Installation %1</translation>
    </message>
    <message>
        <source>Panel %1</source>
        <translation>Centrale %1</translation>
    </message>
</context>
<context>
    <name>LoopTreeModel</name>
    <message>
        <source>Panel %1</source>
        <translation>Centrale %1</translation>
    </message>
    <message>
        <source>Loop %1 description</source>
        <translation>Description de la boucle %1</translation>
    </message>
</context>
</TS>
