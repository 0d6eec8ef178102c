<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>MemoryViewer</name>
    <message>
        <source>- Entities: (&lt;font color="%16"&gt;%1&lt;/font&gt;)&lt;br&gt;&amp;nbsp;&amp;nbsp;- Installation: %15&lt;br&gt;&amp;nbsp;&amp;nbsp;- Panels: %2&lt;br&gt;&amp;nbsp;&amp;nbsp;- Loops: %3&lt;br&gt;&amp;nbsp;&amp;nbsp;- Devices: %4&lt;br&gt;&amp;nbsp;&amp;nbsp;- Areas: %5&lt;br&gt;&amp;nbsp;&amp;nbsp;- Zones: %6&lt;br&gt;&amp;nbsp;&amp;nbsp;- Groups: %7&lt;br&gt;&amp;nbsp;&amp;nbsp;- VMs: %8&lt;br&gt;                              - Event/action:&lt;br&gt;&amp;nbsp;&amp;nbsp;- Maneuvers: %9(&lt;font color="%17"&gt;%10&lt;/font&gt;)&lt;br&gt;&amp;nbsp;&amp;nbsp;- Causes: %11(&lt;font color="%18"&gt;%12&lt;/font&gt;)&lt;br&gt;&amp;nbsp;&amp;nbsp;- Effects: %13(&lt;font color="%19"&gt;%14&lt;/font&gt;)&lt;br&gt;                              - Commands: %20</source>
        <translation>- Entités : (&lt;font color="%16"&gt;%1&lt;/font&gt;)&lt;br&gt;&amp;nbsp;&amp;nbsp;- Installation : %15&lt;br&gt;&amp;nbsp;&amp;nbsp;- Centrales : %2&lt;br&gt;&amp;nbsp;&amp;nbsp;- Boucles : %3&lt;br&gt;&amp;nbsp;&amp;nbsp;- Équipements : %4&lt;br&gt;&amp;nbsp;&amp;nbsp;- Secteurs : %5&lt;br&gt;&amp;nbsp;&amp;nbsp;- Zones : %6&lt;br&gt;&amp;nbsp;&amp;nbsp;- Groupes : %7&lt;br&gt;&amp;nbsp;&amp;nbsp;- MV : %8&lt;br&gt;                              - Événement/action :&lt;br&gt;&amp;nbsp;&amp;nbsp;- Manœuvres : %9(&lt;font color="%17"&gt;%10&lt;/font&gt;)&lt;br&gt;&amp;nbsp;&amp;nbsp;- Causes : %11(&lt;font color="%18"&gt;%12&lt;/font&gt;)&lt;br&gt;&amp;nbsp;&amp;nbsp;- Effets : %13(&lt;font color="%19"&gt;%14&lt;/font&gt;)&lt;br&gt;                              - Commandes : %20</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Mémoire</translation>
    </message>
</context>
<context>
    <name>PanelConnection</name>
    <message>
        <source>Error loading file (%1)</source>
        <translation>Erreur de chargement du fichier (%1)</translation>
    </message>
    <message>
        <source>Error saving file</source>
        <translation>Erreur d'enregistrement du fichier</translation>
    </message>
    <message>
        <source>Error generating template</source>
        <translation>Erreur de génération du modèle</translation>
    </message>
    <message>
        <source>Invalid flash address</source>
        <translation>Adresse flash invalide</translation>
    </message>
    <message>
        <source>Write %1 to the panel's flash memory from address 0x%2?</source>
        <translation>Écrire %1 dans la mémoire flash de la centrale à partir de l'adresse 0x%2 ?</translation>
    </message>
    <message>
        <source>
The panel is reset afterwards.</source>
        <translation>
La centrale est ensuite réinitialisée.</translation>
    </message>
    <message>
        <source>Flash upload</source>
        <translation>Écriture flash</translation>
    </message>
    <message>
        <source>Flash error: %1</source>
        <translation>Erreur flash : %1</translation>
    </message>
    <message>
        <source>Error (%1): %2</source>
        <translation>Erreur (%1) : %2</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Déconnecter</translation>
    </message>
    <message>
        <source>Panel configuration</source>
        <translation>Configuration de la centrale</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Générer</translation>
    </message>
    <message>
        <source>loops</source>
        <translation>boucles</translation>
    </message>
    <message>
        <source>Panel
configuration</source>
        <translation>Configuration
de la centrale</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>addr(hex)</source>
        <translation>adr(hex)</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Bin file (*.*)</source>
        <translation>Fichier binaire (*.*)</translation>
    </message>
    <message>
        <source>Select binary file</source>
        <translation>Sélectionnez le fichier binaire</translation>
    </message>
    <message>
        <source>Frame to send</source>
        <translation>Trame à envoyer</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <source>silent</source>
        <translation>silencieux</translation>
    </message>
    <message>
        <source>flush</source>
        <translation>vider</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Frame received</source>
        <translation>Trame reçue</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Journaux</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Looking for ports...</source>
        <translation>Recherche des ports...</translation>
    </message>
    <message>
        <source>Invalid address</source>
        <translation>Adresse non valide</translation>
    </message>
</context>
<context>
    <name>PanelConnectionBridge</name>
    <message>
        <source>Panel transfer</source>
        <translation>Transfert avec la centrale</translation>
    </message>
    <message>
        <source>Edit panel connection</source>
        <translation>Modifier la connexion de la centrale</translation>
    </message>
    <message>
        <source>Panel transfer (%1)</source>
        <translation>Transfert avec la centrale (%1)</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Connexion...</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Téléchargement...</translation>
    </message>
    <message>
        <source>Uploading...</source>
        <translation>Envoi...</translation>
    </message>
    <message>
        <source>Error downloading: %1</source>
        <translation>Erreur de téléchargement : %1</translation>
    </message>
    <message>
        <source>Error uploading: %1</source>
        <translation>Erreur d'envoi : %1</translation>
    </message>
    <message>
        <source>Error: disconnected</source>
        <translation>Erreur : déconnecté</translation>
    </message>
    <message>
        <source>Download completed</source>
        <translation>Téléchargement terminé</translation>
    </message>
    <message>
        <source>Upload completed</source>
        <translation>Envoi terminé</translation>
    </message>
    <message>
        <source>Access not granted. Enter the correct password</source>
        <translation>Accès refusé. Saisissez le bon mot de passe</translation>
    </message>
    <message>
        <source>Error: the panel at %1 could not be reached</source>
        <translation>Erreur : la centrale à %1 est injoignable</translation>
    </message>
    <message>
        <source>Error: the panel at %1, port %2, could not be reached</source>
        <translation>Erreur : la centrale à %1, port %2, est injoignable</translation>
    </message>
</context>
<context>
    <name>PanelConnectionStatus</name>
    <message>
        <source>Close (%1)</source>
        <translation>Fermer (%1)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>PanelTest</name>
    <message>
        <source>Select test script</source>
        <translation>Sélectionnez le script de test</translation>
    </message>
    <message>
        <source>Test file (*.ktt)</source>
        <translation>Fichier de test (*.ktt)</translation>
    </message>
    <message>
        <source>Select log file</source>
        <translation>Sélectionnez le fichier journal</translation>
    </message>
    <message>
        <source>Test log file (*.ktl)</source>
        <translation>Journal de test (*.ktl)</translation>
    </message>
    <message>
        <source>port</source>
        <translation>port</translation>
    </message>
    <message>
        <source>timeout</source>
        <translation>délai</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Save result</source>
        <translation>Enregistrer le résultat</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>TCP-IP</source>
        <translation>TCP-IP</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Cloud</translation>
    </message>
    <message>
        <source>Web Socket</source>
        <translation>Web Socket</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>Virtuel</translation>
    </message>
    <message>
        <source>url</source>
        <translation>url</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Déconnecter</translation>
    </message>
    <message>
        <source>Frame to test</source>
        <translation>Trame à tester</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Tester</translation>
    </message>
    <message>
        <source>Clear send</source>
        <translation>Effacer à l'envoi</translation>
    </message>
    <message>
        <source>Run test</source>
        <translation>Lancer le test</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Stop on error</source>
        <translation>Arrêter sur erreur</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Processing result</source>
        <translation>Résultat du traitement</translation>
    </message>
    <message>
        <source>timestamp</source>
        <translation>horodatage</translation>
    </message>
    <message>
        <source>verbose</source>
        <translation>détaillé</translation>
    </message>
    <message>
        <source>colorize</source>
        <translation>coloriser</translation>
    </message>
    <message>
        <source>show silent</source>
        <translation>afficher les silencieuses</translation>
    </message>
    <message>
        <source>Copy to
clipboard</source>
        <translation>Copier dans le
presse-papiers</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Cannot open %1</source>
        <translation>Impossible d'ouvrir %1</translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>Impossible d'écrire %1</translation>
    </message>
</context>
<context>
    <name>TestView</name>
    <message>
        <source>first item</source>
        <translation>premier élément</translation>
    </message>
    <message>
        <source>second item</source>
        <translation>deuxième élément</translation>
    </message>
    <message>
        <source>thirth item</source>
        <translation>troisième élément</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Marche</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Centrale</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Boucle</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Équipement</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Masqué</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Secteur</translation>
    </message>
    <message>
        <source>Device blablabla</source>
        <translation>Équipement blablabla</translation>
    </message>
</context>
</TS>