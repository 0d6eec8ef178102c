<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>DeviceEditor</name>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Enter item description</source>
        <translation>Saisissez la description de l'élément</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Centrale</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Boucle</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Sounder</source>
        <translation>Sirène</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activé</translation>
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
        <source>Number of items to create</source>
        <translation>Nombre d'éléments à créer</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>Brut</translation>
    </message>
    <message>
        <source>Enter a valid ID</source>
        <translation>Saisissez un ID valide</translation>
    </message>
    <message>
        <source>Not available ID in this loop</source>
        <translation>Aucun ID disponible dans cette boucle</translation>
    </message>
    <message>
        <source>ID already exists</source>
        <translation>L'ID existe déjà</translation>
    </message>
    <message>
        <source>Loop %1 has no room for %2 item(s) from address %3</source>
        <translation>La boucle %1 n'a pas de place pour %2 élément(s) à partir de l'adresse %3</translation>
    </message>
    <message>
        <source>The devices lie on different panels, and a zone belongs to one panel. Edit the devices of each panel apart.</source>
        <translation>Les équipements sont sur des centrales différentes, et une zone appartient à une seule centrale. Modifiez séparément les équipements de chaque centrale.</translation>
    </message>
</context>
<context>
    <name>DynamicEntityTreeView</name>
    <message numerus="yes">
        <source>Are you sure you want to remove the %n selected item(s)?</source>
        <translation>
            <numerusform>Voulez-vous vraiment supprimer l&apos;élément sélectionné ?</numerusform>
            <numerusform>Voulez-vous vraiment supprimer les %n éléments sélectionnés ?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Are you sure you want to take the %n selected member(s) out of their group? The elements stay.</source>
        <translation>
            <numerusform>Voulez-vous vraiment retirer le membre sélectionné de son groupe ? Son élément est conservé.</numerusform>
            <numerusform>Voulez-vous vraiment retirer les %n membres sélectionnés de leurs groupes ? Leurs éléments sont conservés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) held will be removed as well.</source>
        <translation>
            <numerusform>%n élément contenu sera également supprimé.</numerusform>
            <numerusform>%n éléments contenus seront également supprimés.</numerusform>
        </translation>
    </message>
    <message>
        <source>In composite devices, ALL addresses from that composite device will be removed as well.</source>
        <translation>Pour les équipements composites, TOUTES les adresses de cet équipement seront également supprimées.</translation>
    </message>
    <message numerus="yes">
        <source>%n loop(s) left without devices will be removed as well.</source>
        <translation>
            <numerusform>%n boucle laissée sans équipement sera également supprimée.</numerusform>
            <numerusform>%n boucles laissées sans équipement seront également supprimées.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n cause(s)</source>
        <translation>
            <numerusform>%n cause</numerusform>
            <numerusform>%n causes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n effect(s)</source>
        <translation>
            <numerusform>%n effet</numerusform>
            <numerusform>%n effets</numerusform>
        </translation>
    </message>
    <message>
        <source>The rules that name them are removed as well: %1.</source>
        <translation>Les règles qui les désignent sont également supprimées : %1.</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>&lt;font color='orange'&gt;Attention!&lt;/font&gt;</source>
        <translation>&lt;font color='orange'&gt;Attention !&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Composite items cannot be deleted from this view
Use the Loop view to removed them.</source>
        <translation>Les éléments composites ne peuvent pas être supprimés depuis cette vue
Utilisez la vue des boucles pour les supprimer.</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Développer</translation>
    </message>
    <message>
        <source>Update view</source>
        <translation>Actualiser la vue</translation>
    </message>
    <message>
        <source>Entities</source>
        <translation>Entités</translation>
    </message>
    <message>
        <source>Installation</source>
        <translation>Installation</translation>
    </message>
    <message>
        <source>Panels</source>
        <translation>Centrales</translation>
    </message>
    <message>
        <source>Loops</source>
        <translation>Boucles</translation>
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
        <source>Zones w/o devices</source>
        <translation>Zones sans équipements</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groupes</translation>
    </message>
    <message>
        <source>Groups w/o items</source>
        <translation>Groupes sans éléments</translation>
    </message>
    <message>
        <source>Virtual modules</source>
        <translation>Modules virtuels</translation>
    </message>
    <message>
        <source>NO ITEMS TO DISPLAY</source>
        <translation>AUCUN ÉLÉMENT À AFFICHER</translation>
    </message>
</context>
<context>
    <name>EntityEditorItem</name>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
</context>
<context>
    <name>EntityKindEditor</name>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Enter item description</source>
        <translation>Saisissez la description de l'élément</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Centrale</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Secteur</translation>
    </message>
    <message>
        <source>Reset on rearm</source>
        <translation>Réinitialiser au réarmement</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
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
        <source>Number of items to create</source>
        <translation>Nombre d'éléments à créer</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>Brut</translation>
    </message>
    <message>
        <source>Enter a valid ID</source>
        <translation>Saisissez un ID valide</translation>
    </message>
    <message>
        <source>Not available ID in this panel</source>
        <translation>Aucun ID disponible dans cette centrale</translation>
    </message>
    <message>
        <source>Not available ID</source>
        <translation>Aucun ID disponible</translation>
    </message>
    <message>
        <source>ID already exists</source>
        <translation>L'ID existe déjà</translation>
    </message>
    <message>
        <source>There are not %1 free IDs from ID %2</source>
        <translation>Il n'y a pas %1 ID libres à partir de l'ID %2</translation>
    </message>
</context>
<context>
    <name>EntityTreeEditor</name>
    <message>
        <source>The loop was not copied</source>
        <translation>La boucle n'a pas été copiée</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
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
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>New device</source>
        <translation>Nouvel équipement</translation>
    </message>
    <message>
        <source>New zone</source>
        <translation>Nouvelle zone</translation>
    </message>
    <message>
        <source>New area</source>
        <translation>Nouveau secteur</translation>
    </message>
    <message>
        <source>New group</source>
        <translation>Nouveau groupe</translation>
    </message>
    <message>
        <source>New virtual Module</source>
        <translation>Nouveau module virtuel</translation>
    </message>
    <message>
        <source>New panel</source>
        <translation>Nouvelle centrale</translation>
    </message>
    <message>
        <source>Edit device</source>
        <translation>Modifier l'équipement</translation>
    </message>
    <message>
        <source>Edit zone</source>
        <translation>Modifier la zone</translation>
    </message>
    <message>
        <source>Edit area</source>
        <translation>Modifier le secteur</translation>
    </message>
    <message>
        <source>Edit group</source>
        <translation>Modifier le groupe</translation>
    </message>
    <message>
        <source>Edit virtual Module</source>
        <translation>Modifier le module virtuel</translation>
    </message>
    <message>
        <source>Edit panel</source>
        <translation>Modifier la centrale</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Développer</translation>
    </message>
    <message>
        <source>Copy loop %1 of panel %2</source>
        <translation>Copier la boucle %1 de la centrale %2</translation>
    </message>
    <message>
        <source>No free areas or zones available</source>
        <translation>Aucun secteur ni aucune zone libre</translation>
    </message>
    <message>
        <source>&lt;font color='red'&gt;Error!&lt;/font&gt;</source>
        <translation>&lt;font color='red'&gt;Erreur !&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Cannot add item to group
%1</source>
        <translation>Impossible d'ajouter l'élément au groupe
%1</translation>
    </message>
    <message>
        <source>Error %1</source>
        <translation>Erreur %1</translation>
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
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <source>Virtual module</source>
        <translation>Module virtuel</translation>
    </message>
    <message>
        <source>The changes were not saved</source>
        <translation>Les modifications n'ont pas été enregistrées</translation>
    </message>
</context>
<context>
    <name>EntityTreeRow</name>
    <message>
        <source>MCP</source>
        <translation>Déclencheur manuel</translation>
    </message>
    <message>
        <source>Smoke</source>
        <translation>Fumée</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Chaleur</translation>
    </message>
    <message>
        <source>Opto-Heat</source>
        <translation>Fumée-Chaleur</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Sounder</source>
        <translation>Sirène</translation>
    </message>
    <message>
        <source>Conv. zone</source>
        <translation>Zone conv.</translation>
    </message>
</context>
<context>
    <name>FacilityEditor</name>
    <message>
        <source>Enter facility name</source>
        <translation>Saisissez le nom de l'installation</translation>
    </message>
    <message>
        <source>Facility name</source>
        <translation>Nom de l'installation</translation>
    </message>
</context>
<context>
    <name>FilterBar</name>
    <message>
        <source>Clear filters</source>
        <translation>Effacer les filtres</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Source :</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Description :</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type :</translation>
    </message>
    <message>
        <source>Input/Output</source>
        <translation>Entrée/Sortie</translation>
    </message>
    <message>
        <source>Inputs</source>
        <translation>Entrées</translation>
    </message>
    <message>
        <source>Outputs</source>
        <translation>Sorties</translation>
    </message>
</context>
<context>
    <name>FilterTreeView</name>
    <message>
        <source>Update view</source>
        <translation>Actualiser la vue</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filtre :</translation>
    </message>
    <message>
        <source>Drag me</source>
        <translation>Faites-moi glisser</translation>
    </message>
    <message>
        <source>Toggle selection</source>
        <translation>Inverser la sélection</translation>
    </message>
    <message>
        <source>Clear selection</source>
        <translation>Effacer la sélection</translation>
    </message>
</context>
<context>
    <name>LoopEditor</name>
    <message>
        <source>Panel</source>
        <translation>Centrale</translation>
    </message>
    <message>
        <source>Loop copied</source>
        <translation>Boucle copiée</translation>
    </message>
    <message>
        <source>First new loop</source>
        <translation>Première nouvelle boucle</translation>
    </message>
    <message>
        <source>Number of loops to create</source>
        <translation>Nombre de boucles à créer</translation>
    </message>
    <message>
        <source>Enter a valid loop</source>
        <translation>Saisissez une boucle valide</translation>
    </message>
    <message>
        <source>Not available loop in this panel</source>
        <translation>Aucune boucle disponible dans cette centrale</translation>
    </message>
    <message>
        <source>ID already exists</source>
        <translation>L'ID existe déjà</translation>
    </message>
</context>
<context>
    <name>PanelEditor</name>
    <message>
        <source>Non EN-54 compliant</source>
        <translation>Non conforme à EN-54</translation>
    </message>
    <message>
        <source>Tone %1</source>
        <translation>Tonalité %1</translation>
    </message>
    <message>
        <source>VYR Connection</source>
        <translation>Connexion VYR</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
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
        <source>COMM port:</source>
        <translation>Port COMM :</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Rafraîchir</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Installer panel password</source>
        <translation>Mot de passe installateur de la centrale</translation>
    </message>
    <message>
        <source>Date &amp; time</source>
        <translation>Date et heure</translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation>Synchroniser</translation>
    </message>
    <message>
        <source>Synchronize panel's date/time with clock's computer</source>
        <translation>Synchroniser la date et l'heure de la centrale avec l'horloge de l'ordinateur</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informations</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Centrale</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Installer</source>
        <translation>Installateur</translation>
    </message>
    <message>
        <source>Panel description</source>
        <translation>Description de la centrale</translation>
    </message>
    <message>
        <source>Contact information</source>
        <translation>Coordonnées</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Dirtiness event type</source>
        <translation>Type d'événement d'encrassement</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Défaut</translation>
    </message>
    <message>
        <source>Tech</source>
        <translation>Technique</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Dirtiness threshold</source>
        <translation>Seuil d'encrassement</translation>
    </message>
    <message>
        <source>Test safety timeout (h)</source>
        <translation>Délai de sécurité en test (h)</translation>
    </message>
    <message>
        <source>Disable buzzer</source>
        <translation>Désactiver le buzzer</translation>
    </message>
    <message>
        <source>Disable sounder 1</source>
        <translation>Désactiver la sirène 1</translation>
    </message>
    <message>
        <source>Disable sounder 2</source>
        <translation>Désactiver la sirène 2</translation>
    </message>
    <message>
        <source>Disable fault relay</source>
        <translation>Désactiver le relais de défaut</translation>
    </message>
    <message>
        <source>Disable alarm relay</source>
        <translation>Désactiver le relais d'alarme</translation>
    </message>
    <message>
        <source>Enable auxiliary power supply</source>
        <translation>Activer l'alimentation auxiliaire</translation>
    </message>
    <message>
        <source>Disable battery fault</source>
        <translation>Désactiver le défaut batterie</translation>
    </message>
    <message>
        <source>Disable mains fault</source>
        <translation>Désactiver le défaut secteur</translation>
    </message>
    <message>
        <source>Disable earth fault</source>
        <translation>Désactiver le défaut de terre</translation>
    </message>
    <message>
        <source>Enable open loop fault</source>
        <translation>Activer le défaut de boucle ouverte</translation>
    </message>
    <message>
        <source>Log logging</source>
        <translation>Journaliser les connexions</translation>
    </message>
    <message>
        <source>Log keys</source>
        <translation>Journaliser les touches</translation>
    </message>
    <message>
        <source>Log activations</source>
        <translation>Journaliser les activations</translation>
    </message>
    <message>
        <source>Default sounder settings</source>
        <translation>Réglages de sirène par défaut</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Tonalité</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Élevé</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Flash</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Lent</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Rapide</translation>
    </message>
    <message>
        <source>Generate activation while in test</source>
        <translation>Générer une activation en test</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Indicateurs</translation>
    </message>
    <message>
        <source>GUI</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Délai</translation>
    </message>
    <message>
        <source>Hide areas</source>
        <translation>Masquer les secteurs</translation>
    </message>
    <message>
        <source>Show event screen if incident occurs</source>
        <translation>Afficher l'écran des événements en cas d'incident</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>Temporisation</translation>
    </message>
    <message>
        <source>Delay mode ON</source>
        <translation>Mode temporisation actif</translation>
    </message>
    <message>
        <source>Delay 1</source>
        <translation>Temporisation 1</translation>
    </message>
    <message>
        <source>Delay 2</source>
        <translation>Temporisation 2</translation>
    </message>
    <message>
        <source>Incremental</source>
        <translation>Incrément</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Timestamp init</source>
        <translation>Heure de début</translation>
    </message>
    <message>
        <source>Timestamp end</source>
        <translation>Heure de fin</translation>
    </message>
    <message>
        <source>Alarm confirmation</source>
        <translation>Confirmation d'alarme</translation>
    </message>
    <message>
        <source>Confirmation mode</source>
        <translation>Mode de confirmation</translation>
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
        <source>Time between alarms (min)</source>
        <translation>Temps entre alarmes (min)</translation>
    </message>
    <message>
        <source>Number of alarms</source>
        <translation>Nombre d'alarmes</translation>
    </message>
    <message>
        <source>Panels network</source>
        <translation>Réseau de centrales</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Nœud</translation>
    </message>
    <message>
        <source>Command filter</source>
        <translation>Filtre de commandes</translation>
    </message>
    <message>
        <source>Event filter</source>
        <translation>Filtre d'événements</translation>
    </message>
    <message>
        <source>Key filter</source>
        <translation>Filtre de touches</translation>
    </message>
    <message>
        <source>IP network</source>
        <translation>Réseau IP</translation>
    </message>
    <message>
        <source>IP Connection mode</source>
        <translation>Mode de connexion IP</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>Statique</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Dynamique</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>Adresse IP</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Masque</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Passerelle</translation>
    </message>
    <message>
        <source>DNS 1</source>
        <translation>DNS 1</translation>
    </message>
    <message>
        <source>DNS 2</source>
        <translation>DNS 2</translation>
    </message>
    <message>
        <source>Developers</source>
        <translation>Développeurs</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>Brut</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Invalid address</source>
        <translation>Adresse non valide</translation>
    </message>
    <message>
        <source>Looking for ports...</source>
        <translation>Recherche des ports...</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>introuvable</translation>
    </message>
</context>
<context>
    <name>TreeHeader</name>
    <message>
        <source>Device</source>
        <translation>Équipement</translation>
    </message>
    <message>
        <source>Virtual module</source>
        <translation>Module virtuel</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Élément</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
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
        <source>Zone description</source>
        <translation>Description de la zone</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Secteur</translation>
    </message>
    <message>
        <source>Area description</source>
        <translation>Description du secteur</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groupes</translation>
    </message>
    <message>
        <source>Zones</source>
        <translation>Zones</translation>
    </message>
    <message>
        <source>Zone descriptions</source>
        <translation>Descriptions des zones</translation>
    </message>
    <message>
        <source>Areas</source>
        <translation>Secteurs</translation>
    </message>
    <message>
        <source>Modes</source>
        <translation>Modes</translation>
    </message>
    <message>
        <source>VM</source>
        <translation>MV</translation>
    </message>
    <message>
        <source>Cause/Effect</source>
        <translation>Cause/Effet</translation>
    </message>
</context>
<context>
    <name>TreeRowCells</name>
    <message>
        <source>In test</source>
        <translation>En test</translation>
    </message>
    <message>
        <source>Inherited in test</source>
        <translation>En test hérité</translation>
    </message>
    <message>
        <source>Not in test</source>
        <translation>Pas en test</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Inherited disabled</source>
        <translation>Désactivé hérité</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Enter description here</source>
        <translation>Saisissez la description ici</translation>
    </message>
</context>
<context>
    <name>VmFlagsHeader</name>
    <message>
        <source>Reset
on rearm</source>
        <translation>Réinit.
au réarmement</translation>
    </message>
    <message>
        <source>Create
logs</source>
        <translation>Créer
journaux</translation>
    </message>
    <message>
        <source>Display on
main screen</source>
        <translation>Afficher sur
écran principal</translation>
    </message>
    <message>
        <source>Activated on
power on</source>
        <translation>Actif à la
mise sous tension</translation>
    </message>
</context>
<context>
    <name>EditBox</name>
    <message>
        <source>At most %1 characters</source>
        <translation>%1 caractères au maximum</translation>
    </message>
</context>
<context>
    <name>EditorLogic</name>
    <message>
        <source>Address required</source>
        <translation>Adresse obligatoire</translation>
    </message>
    <message>
        <source>Invalid address</source>
        <translation>Adresse non valide</translation>
    </message>
    <message>
        <source>The Raw row does not hold a record: its text is not a JSON object.</source>
        <translation>La ligne Raw ne contient pas d'enregistrement : son texte n'est pas un objet JSON.</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 à %2</translation>
    </message>
</context>
</TS>