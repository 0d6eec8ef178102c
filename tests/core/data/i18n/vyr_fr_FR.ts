<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Settings</name>
    <message>
        <source>Display</source>
        <translation>Affichage &quot;écran&quot; \ [%1] {%2}</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Clair &quot;%3&quot;</translation>
    </message>
</context>
</TS>
