<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>FacilityActions</name>
    <message>
        <source>The facility file was opened.</source>
        <translation>Le fichier de l'installation a été ouvert.</translation>
    </message>
    <message>
        <source>Rules removed because the element they name is not in the workbook: %1</source>
        <translation>Règles supprimées car l&apos;élément qu&apos;elles désignent n&apos;est pas dans le classeur : %1</translation>
    </message>
    <message>
        <source>&lt;font color='red'&gt;Error!&lt;/font&gt;</source>
        <translation>&lt;font color='red'&gt;Erreur !&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font color='blue'&gt;Information&lt;/font&gt;</source>
        <translation>&lt;font color='blue'&gt;Information&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Do you want to save file?</source>
        <translation>Voulez-vous enregistrer le fichier ?</translation>
    </message>
    <message>
        <source>The facility file could not be opened.</source>
        <translation>Le fichier de l'installation n'a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>Saving...</source>
        <translation>Enregistrement...</translation>
    </message>
    <message>
        <source>The facility file could not be saved.</source>
        <translation>Le fichier de l'installation n'a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>&lt;font color='orange'&gt;Attention!&lt;/font&gt;</source>
        <translation>&lt;font color='orange'&gt;Attention !&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font&gt;Are you sure you want to delete facility&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;?&lt;/font&gt;</source>
        <translation>&lt;font&gt;Voulez-vous vraiment supprimer l'installation&lt;br&gt;&lt;b&gt;%1&lt;/b&gt; ?&lt;/font&gt;</translation>
    </message>
    <message>
        <source>The facility file could not be deleted.</source>
        <translation>Le fichier de l'installation n'a pas pu être supprimé.</translation>
    </message>
    <message>
        <source>Excel file (*.xlsx)</source>
        <translation>Fichier Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>Select excel file to import</source>
        <translation>Choisissez le fichier Excel à importer</translation>
    </message>
    <message>
        <source>The workbook could not be imported.</source>
        <translation>Le classeur n'a pas pu être importé.</translation>
    </message>
    <message>
        <source>Workbook imported</source>
        <translation>Classeur importé</translation>
    </message>
    <message>
        <source>Rows that could not be read and were left out: %1</source>
        <translation>Lignes illisibles laissées de côté : %1</translation>
    </message>
    <message>
        <source>Rows left out because they repeat an element of an earlier row: %1</source>
        <translation>Lignes laissées de côté car elles répètent un élément d'une ligne précédente : %1</translation>
    </message>
    <message>
        <source>PDF file (*.pdf)</source>
        <translation>Fichier PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Select PDF file to export</source>
        <translation>Choisissez le fichier PDF à exporter</translation>
    </message>
    <message>
        <source>Select excel file to export</source>
        <translation>Choisissez le fichier Excel à exporter</translation>
    </message>
    <message>
        <source>The report could not be exported.</source>
        <translation>Le rapport n'a pas pu être exporté.</translation>
    </message>
    <message>
        <source>The workbook could not be exported.</source>
        <translation>Le classeur n'a pas pu être exporté.</translation>
    </message>
    <message>
        <source>The facility file was opened with changes.</source>
        <translation>Le fichier de l&apos;installation a été ouvert avec des modifications.</translation>
    </message>
    <message>
        <source>Maneuvers that could not be read and were left out, with their causes and effects: %1</source>
        <translation>Manœuvres illisibles laissées de côté, avec leurs causes et effets : %1</translation>
    </message>
    <message>
        <source>Cause and effect blocks left out: %1</source>
        <translation>Blocs de cause et d&apos;effet laissés de côté : %1</translation>
    </message>
    <message>
        <source>Group memberships left out: %1</source>
        <translation>Appartenances à des groupes laissées de côté : %1</translation>
    </message>
    <message>
        <source>Maneuvers kept with no cause and no effect: %1</source>
        <translation>Manœuvres conservées sans cause ni effet : %1</translation>
    </message>
    <message>
        <source>New elements, which the open installation did not hold, given a new element&apos;s values: %1</source>
        <translation>Nouveaux éléments, que l&apos;installation ouverte ne contenait pas, avec les valeurs d&apos;un nouveau : %1</translation>
    </message>
    <message>
        <source>Maneuvers and rules given a new one&apos;s values as a hidden cell was empty: %1</source>
        <translation>Manœuvres et règles ayant pris les valeurs d&apos;une nouvelle car une cellule masquée était vide : %1</translation>
    </message>
    <message>
        <source>Devices whose changed Type gave them a new device&apos;s values: %1</source>
        <translation>Appareils ayant pris les valeurs d&apos;un nouvel appareil car leur Type a été changé : %1</translation>
    </message>
    <message>
        <source>Zones, areas and groups kept for the elements that name them, with no row of their own: %1</source>
        <translation>Zones, secteurs et groupes conservés pour les éléments qui les nomment, sans ligne propre : %1</translation>
    </message>
    <message>
        <source>Cells holding text the import does not use, which it ignored: %1</source>
        <translation>Cellules contenant un texte que l&apos;importation n&apos;utilise pas, qui a été ignoré : %1</translation>
    </message>
</context>
<context>
    <name>FacilityNameDialog</name>
    <message>
        <source>Facility name</source>
        <translation>Nom de l'installation</translation>
    </message>
    <message>
        <source>Enter facility name</source>
        <translation>Saisissez le nom de l'installation</translation>
    </message>
    <message>
        <source>Name and extension, such as Hospital.ktc</source>
        <translation>Nom et extension, p. ex. Hôpital.ktc</translation>
    </message>
</context>
<context>
    <name>SideMenu</name>
    <message>
        <source>Installation</source>
        <translation>Installation</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menu principal</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Ouvrir...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Enregistrer sous...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Import XLSX</source>
        <translation>Importer un XLSX</translation>
    </message>
    <message>
        <source>Import/export</source>
        <translation>Import/export</translation>
    </message>
    <message>
        <source>Export XLSX</source>
        <translation>Exporter en XLSX</translation>
    </message>
    <message>
        <source>Export PDF</source>
        <translation>Exporter en PDF</translation>
    </message>
    <message>
        <source>Extra menu</source>
        <translation>Menu supplémentaire</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Panel connection</source>
        <translation>Connexion à la centrale</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Développeur</translation>
    </message>
    <message>
        <source>Panel test</source>
        <translation>Test de la centrale</translation>
    </message>
    <message>
        <source>Test view</source>
        <translation>Vue de test</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Mémoire</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>News</source>
        <translation>Nouveautés</translation>
    </message>
    <message>
        <source>License</source>
        <translation>Licence</translation>
    </message>
</context>
<context>
    <name>facilityRules</name>
    <message>
        <source>&lt;font color='red'&gt;Attention!&lt;/font&gt;</source>
        <translation>&lt;font color='red'&gt;Attention !&lt;/font&gt;</translation>
    </message>
    <message>
        <source>This file was generated by an incompatible VYR version.&lt;br&gt;Data may not be valid.</source>
        <translation>Ce fichier a été créé par une version incompatible de VYR.&lt;br&gt;Les données peuvent ne pas être valides.</translation>
    </message>
    <message>
        <source>&lt;font color='orange'&gt;Warning!&lt;/font&gt;</source>
        <translation>&lt;font color='orange'&gt;Avertissement !&lt;/font&gt;</translation>
    </message>
    <message>
        <source>This file was generated by a newer VYR version.&lt;br&gt;It's strongly recommended to update this application.</source>
        <translation>Ce fichier a été créé par une version plus récente de VYR.&lt;br&gt;Il est fortement recommandé de mettre à jour cette application.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Le fichier ne peut pas être lu.</translation>
    </message>
    <message>
        <source>The file cannot be written.</source>
        <translation>Le fichier ne peut pas être écrit.</translation>
    </message>
    <message>
        <source>The file does not hold a valid installation.</source>
        <translation>Le fichier ne contient pas d'installation valide.</translation>
    </message>
    <message>
        <source>Another file operation is still running.</source>
        <translation>Une autre opération sur fichier est en cours.</translation>
    </message>
    <message>
        <source>The operation failed.</source>
        <translation>L'opération a échoué.</translation>
    </message>
    <message>
        <source>Code %1: %2</source>
        <translation>Code %1 : %2</translation>
    </message>
    <message>
        <source>The file is not a valid workbook.</source>
        <translation>Le fichier n'est pas un classeur valide.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Kavo-Tekna configuration software</source>
        <translation>Logiciel de configuration Kavo-Tekna</translation>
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
        <source>&lt;font color='orange'&gt;Attention!&lt;/font&gt;</source>
        <translation>&lt;font color='orange'&gt;Attention !&lt;/font&gt;</translation>
    </message>
    <message>
        <source>An unclosed session has been detected.
Do you want to open it?</source>
        <translation>Une session non fermée a été détectée.
Voulez-vous l'ouvrir ?</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Équipements</translation>
    </message>
    <message>
        <source>Maneuvers</source>
        <translation>Manœuvres</translation>
    </message>
    <message>
        <source>Installation</source>
        <translation>Installation</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Journaux</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Plans</translation>
    </message>
    <message>
        <source>Engineering</source>
        <translation>Ingénierie</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Replier</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Désélectionner</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtrer</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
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
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>Virtuel</translation>
    </message>
    <message>
        <source>Simulate</source>
        <translation>Simuler</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Chargement...</translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Configuration file (*.ktc)</source>
        <translation>Fichier de configuration (*.ktc)</translation>
    </message>
    <message>
        <source>Select configuration file</source>
        <translation>Choisissez le fichier de configuration</translation>
    </message>
    <message>
        <source>&lt;font color='orange'&gt;Attention!&lt;/font&gt;</source>
        <translation>&lt;font color='orange'&gt;Attention !&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; already exists.&lt;br&gt;Do you want to replace it?</source>
        <translation>&lt;b&gt;%1&lt;/b&gt; existe déjà.&lt;br&gt;Voulez-vous le remplacer ?</translation>
    </message>
</context>
</TS>
