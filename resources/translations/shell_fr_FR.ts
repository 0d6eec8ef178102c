<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="fr_FR">
<context>
    <name>Startup</name>
    <message>
        <source>Warning!</source>
        <translation>Attention !</translation>
    </message>
    <message>
        <source>Another instance is already running!</source>
        <translation>Une autre instance est déjà en cours d'exécution !</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Kavo-Tekna configuration software</source>
        <translation>Logiciel de configuration Kavo-Tekna</translation>
    </message>
</context>
</TS>