<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="fr_FR">
<context>
    <name>About</name>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>CRC</source>
        <translation>CRC</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Compilation</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>Release</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Débogage</translation>
    </message>
</context>
<context>
    <name>License</name>
    <message>
        <source>%1 %2 is used under the %3 licence; a copy of the licence text is at %4.</source>
        <translation>%1 %2 est utilisé sous la licence %3 ; une copie du texte de la licence se trouve à %4.</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>Licences</translation>
    </message>
</context>
<context>
    <name>News</name>
    <message>
        <source>&lt;h2&gt;Version %1&lt;/h2&gt;&lt;h3&gt;News&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;First commercial version&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;h2&gt;Version %1&lt;/h2&gt;&lt;h3&gt;Nouveautés&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;Première version commerciale&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>&lt;font color='blue'&gt;Information&lt;/font&gt;</source>
        <translation>&lt;font color='blue'&gt;Information&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Some texts may require restarting the application</source>
        <translation>Certains textes peuvent nécessiter un redémarrage de l'application</translation>
    </message>
    <message>
        <source>Select avatar image</source>
        <translation>Choisir l'image de l'avatar</translation>
    </message>
    <message>
        <source>Image (*.jpg *.jpeg *.png *.bmp *.gif)</source>
        <translation>Image (*.jpg *.jpeg *.png *.bmp *.gif)</translation>
    </message>
    <message>
        <source>Reset default</source>
        <translation>Valeurs par défaut</translation>
    </message>
</context>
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
</TS>