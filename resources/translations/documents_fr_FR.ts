<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>XlsxMgr</name>
    <message>
        <source>yes</source>
        <translation>oui</translation>
    </message>
    <message>
        <source>Cause</source>
        <translation>Cause</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Équipements</translation>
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
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groupes</translation>
    </message>
    <message>
        <source>Composite</source>
        <translation>Composé</translation>
    </message>
    <message>
        <source>Zones</source>
        <translation>Zones</translation>
    </message>
    <message>
        <source>In test</source>
        <translation>En test</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Secteur</translation>
    </message>
    <message>
        <source>Areas</source>
        <translation>Secteurs</translation>
    </message>
    <message>
        <source>Virtual modules</source>
        <translation>Modules virtuels</translation>
    </message>
    <message>
        <source>Reset on rearm</source>
        <translation>Réinitialiser au réarmement</translation>
    </message>
    <message>
        <source>Create logs</source>
        <translation>Créer des journaux</translation>
    </message>
    <message>
        <source>Display on main screen</source>
        <translation>Afficher sur l'écran principal</translation>
    </message>
    <message>
        <source>Activate on initialization</source>
        <translation>Activer au démarrage</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Éléments</translation>
    </message>
    <message>
        <source>Maneuvers</source>
        <translation>Manœuvres</translation>
    </message>
    <message>
        <source>Logic operation</source>
        <translation>Opération logique</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Plage</translation>
    </message>
    <message>
        <source>1-%1</source>
        <translation>1-%1</translation>
    </message>
    <message>
        <source>Value is not in range</source>
        <translation>La valeur est hors plage</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Length exceeded</source>
        <translation>Longueur dépassée</translation>
    </message>
    <message>
        <source>Up to %1 characters</source>
        <translation>Jusqu'à %1 caractères</translation>
    </message>
    <message>
        <source>Wrong value selected</source>
        <translation>Valeur choisie incorrecte</translation>
    </message>
    <message>
        <source>Up to %1 comma separated values</source>
        <translation>Jusqu'à %1 valeurs séparées par des virgules</translation>
    </message>
    <message>
        <source>no</source>
        <translation>non</translation>
    </message>
    <message>
        <source>Area 1
Zone 1, Panel 1
Device 1, Loop 1, Panel 1
Loop 1, Panel 1
Group 1
Virtual module 1</source>
        <translation>Secteur 1
Zone 1, Centrale 1
Équipement 1, Boucle 1, Centrale 1
Boucle 1, Centrale 1
Groupe 1
Module virtuel 1</translation>
    </message>
    <message>
        <source>Define the source</source>
        <translation>Définir la source</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effet</translation>
    </message>
    <message>
        <source>Non editable field</source>
        <translation>Champ non modifiable</translation>
    </message>
    <message>
        <source>Leave blank if normal</source>
        <translation>Laisser vide si normal</translation>
    </message>
    <message>
        <source>Max. causes counter range</source>
        <translation>Plage du compteur de causes</translation>
    </message>
    <message>
        <source>Delay range</source>
        <translation>Plage du délai</translation>
    </message>
</context>
<context>
    <name>PdfMgr</name>
    <message>
        <source>VYR version</source>
        <translation>Version de VYR</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Panel information</source>
        <translation>Informations de la centrale</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Nœud</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Contact information</source>
        <translation>Coordonnées</translation>
    </message>
    <message>
        <source>Loops information</source>
        <translation>Informations des boucles</translation>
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
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Secteur</translation>
    </message>
    <message>
        <source>Zones information</source>
        <translation>Informations des zones</translation>
    </message>
    <message>
        <source>Areas</source>
        <translation>Secteurs</translation>
    </message>
    <message>
        <source>Zones</source>
        <translation>Zones</translation>
    </message>
    <message>
        <source>Groups information</source>
        <translation>Informations des groupes</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Contenu</translation>
    </message>
    <message>
        <source>Virtual modules information</source>
        <translation>Informations des modules virtuels</translation>
    </message>
    <message>
        <source>Virtual module</source>
        <translation>Module virtuel</translation>
    </message>
    <message>
        <source>Reset
on rearm</source>
        <translation>Réinitialiser
au réarmement</translation>
    </message>
    <message>
        <source>Create
logs</source>
        <translation>Créer
des journaux</translation>
    </message>
    <message>
        <source>Display on
main screen</source>
        <translation>Afficher sur
l'écran principal</translation>
    </message>
    <message>
        <source>Activate on
inicialization</source>
        <translation>Activer au
démarrage</translation>
    </message>
    <message>
        <source>Maneuvers information</source>
        <translation>Informations des manœuvres</translation>
    </message>
    <message>
        <source>Maneuver</source>
        <translation>Manœuvre</translation>
    </message>
    <message>
        <source>Causes</source>
        <translation>Causes</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effets</translation>
    </message>
    <message>
        <source>Logic</source>
        <translation>Logique</translation>
    </message>
    <message>
        <source>AND</source>
        <translation>ET</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>OU</translation>
    </message>
</context>
</TS>
