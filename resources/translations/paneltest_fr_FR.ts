<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>PanelTestMgr</name>
    <message>
        <source>Error opening port</source>
        <translation>Erreur d'ouverture du port</translation>
    </message>
    <message>
        <source>Error sending data</source>
        <translation>Erreur d'envoi des données</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Déconnecté</translation>
    </message>
    <message>
        <source>Bad JSON format or wrong sequence number</source>
        <translation>Format JSON incorrect ou numéro de séquence erroné</translation>
    </message>
    <message>
        <source>Unknown error code: %1</source>
        <translation>Code d'erreur inconnu : %1</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Comment line</source>
        <translation>Ligne de commentaire</translation>
    </message>
    <message>
        <source>No connection</source>
        <translation>Pas de connexion</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Délai dépassé</translation>
    </message>
    <message>
        <source>Already started</source>
        <translation>Déjà démarré</translation>
    </message>
    <message>
        <source>Wrong answer</source>
        <translation>Réponse incorrecte</translation>
    </message>
    <message>
        <source>Wrong request</source>
        <translation>Requête incorrecte</translation>
    </message>
    <message>
        <source>Invalid test line</source>
        <translation>Ligne de test non valide</translation>
    </message>
    <message>
        <source>Command sent</source>
        <translation>Commande envoyée</translation>
    </message>
    <message>
        <source>Silent sent</source>
        <translation>Envoi silencieux</translation>
    </message>
    <message>
        <source>Test cancelled</source>
        <translation>Test annulé</translation>
    </message>
    <message>
        <source>Unknown result: %1</source>
        <translation>Résultat inconnu : %1</translation>
    </message>
</context>
</TS>
