<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="fr_FR">
<context>
    <name>CauseEditor</name>
    <message>
        <source>Enter a number of events from 1 to %1.</source>
        <translation>Saisissez un nombre d&apos;événements de 1 à %1.</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Événement</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Logic</source>
        <translation>Logique</translation>
    </message>
    <message>
        <source>Not</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Number events</source>
        <translation>Nombre d'événements</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>Brut</translation>
    </message>
</context>
<context>
    <name>EffectEditor</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Delay (s)</source>
        <translation>Délai (s)</translation>
    </message>
    <message>
        <source>Advanced activation</source>
        <translation>Activation avancée</translation>
    </message>
    <message>
        <source>Generic</source>
        <translation>Générique</translation>
    </message>
    <message>
        <source>Sounders</source>
        <translation>Sirènes</translation>
    </message>
    <message>
        <source>Sounder settings</source>
        <translation>Réglages de sirène</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Tonalité</translation>
    </message>
    <message>
        <source>Tone %1</source>
        <translation>Tonalité %1</translation>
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
        <translation>Fort</translation>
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
        <source>Raw</source>
        <translation>Brut</translation>
    </message>
    <message>
        <source>Enter a delay from 0 to %1 seconds.</source>
        <translation>Saisissez un délai de 0 à %1 secondes.</translation>
    </message>
    <message>
        <source>Activation %1</source>
        <translation>Activation %1</translation>
    </message>
</context>
<context>
    <name>IncidentViewer</name>
    <message>
        <source>&lt;font color='orange'&gt;Attention!&lt;/font&gt;</source>
        <translation>&lt;font color='orange'&gt;Attention !&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Are you sure you want to remove selected incident(s)?</source>
        <translation>Voulez-vous vraiment supprimer les incidents sélectionnés ?</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Not</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Sub-type</source>
        <translation>Sous-type</translation>
    </message>
    <message>
        <source>Delay (s)</source>
        <translation>Délai (s)</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Delay timer</source>
        <translation>Temporisation</translation>
    </message>
    <message>
        <source>Select or drag &amp; drop items from the left window</source>
        <translation>Sélectionnez ou glissez des éléments depuis la fenêtre de gauche</translation>
    </message>
</context>
<context>
    <name>ManEditor</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Enter maneuver description</source>
        <translation>Saisissez la description de la manœuvre</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>désactivée</translation>
    </message>
    <message>
        <source>enabled</source>
        <translation>activée</translation>
    </message>
    <message>
        <source>Logic</source>
        <translation>Logique</translation>
    </message>
    <message>
        <source>or</source>
        <translation>ou</translation>
    </message>
    <message>
        <source>and</source>
        <translation>et</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>Brut</translation>
    </message>
</context>
<context>
    <name>ManeuverEditor</name>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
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
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
</context>
<context>
    <name>ManeuverRow</name>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Panel: %1</source>
        <translation>Centrale : %1</translation>
    </message>
    <message>
        <source>ID: %1</source>
        <translation>ID : %1</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>or</source>
        <translation>ou</translation>
    </message>
    <message>
        <source>and</source>
        <translation>et</translation>
    </message>
    <message>
        <source>enabled</source>
        <translation>activée</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>désactivée</translation>
    </message>
</context>
<context>
    <name>ManeuverRuleList</name>
    <message>
        <source>ID: %1</source>
        <translation>ID : %1</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>:%1 %2 %3 %4</source>
        <translation> : %1 %2 %3 %4</translation>
    </message>
    <message>
        <source>; number events: %1</source>
        <translation> ; nombre d'événements : %1</translation>
    </message>
    <message>
        <source>:%1 %2</source>
        <translation> : %1 %2</translation>
    </message>
    <message>
        <source>with %1 seconds delay</source>
        <translation>avec %1 secondes de délai</translation>
    </message>
</context>
<context>
    <name>ManeuverSimulator</name>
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
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
</context>
<context>
    <name>ManeuverViewer</name>
    <message>
        <source>&lt;font color='red'&gt;Error!&lt;/font&gt;</source>
        <translation>&lt;font color='red'&gt;Erreur !&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Could not create maneuver or append cause(s)/effect(s)</source>
        <translation>Impossible de créer la manœuvre ou d'ajouter des causes/effets</translation>
    </message>
    <message>
        <source>Error (%1): %2</source>
        <translation>Erreur (%1) : %2</translation>
    </message>
    <message>
        <source>&lt;font color='orange'&gt;Attention!&lt;/font&gt;</source>
        <translation>&lt;font color='orange'&gt;Attention !&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Are you sure you want to remove ALL these items:
  - Maneuvers: %1 (with their causes/effects)
  - Causes:%2
  - Effects:%3</source>
        <translation>Voulez-vous vraiment supprimer TOUS ces éléments ?
  - Manœuvres : %1 (avec leurs causes/effets)
  - Causes :%2
  - Effets :%3</translation>
    </message>
    <message>
        <source>Edit maneuver</source>
        <translation>Modifier la manœuvre</translation>
    </message>
    <message>
        <source>Edit cause</source>
        <translation>Modifier la cause</translation>
    </message>
    <message>
        <source>Edit effect</source>
        <translation>Modifier l'effet</translation>
    </message>
    <message>
        <source>Clear filters</source>
        <translation>Effacer les filtres</translation>
    </message>
    <message>
        <source>Cause/effect filter type:</source>
        <translation>Type de filtre cause/effet :</translation>
    </message>
    <message>
        <source>or</source>
        <translation>ou</translation>
    </message>
    <message>
        <source>and</source>
        <translation>et</translation>
    </message>
    <message>
        <source>DROP ITEMS FROM THE SELECTION VIEWS ABOVE</source>
        <translation>DÉPOSEZ DES ÉLÉMENTS DES VUES DE SÉLECTION CI-DESSUS</translation>
    </message>
    <message>
        <source>NO MANEUVERS TO DISPLAY</source>
        <translation>AUCUNE MANŒUVRE À AFFICHER</translation>
    </message>
    <message>
        <source>The changes were not saved</source>
        <translation>Les modifications n&apos;ont pas été enregistrées</translation>
    </message>
</context>
<context>
    <name>ManeuverViewerHeader</name>
    <message>
        <source>Maneuvers: %1</source>
        <translation>Manœuvres : %1</translation>
    </message>
    <message>
        <source>Maneuvers: %2 of %1</source>
        <translation>Manœuvres : %2 sur %1</translation>
    </message>
    <message>
        <source>Causes: %1</source>
        <translation>Causes : %1</translation>
    </message>
    <message>
        <source>Effects: %1</source>
        <translation>Effets : %1</translation>
    </message>
    <message>
        <source>Remove empty maneuvers</source>
        <translation>Supprimer les manœuvres vides</translation>
    </message>
</context>
<context>
    <name>SimulationLogs</name>
    <message>
        <source>%1 %4 activated from %3 in Maneuver %2; delayed: %5</source>
        <translation>%1 %4 activé depuis %3 dans la manœuvre %2 ; délai : %5</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>Real time</source>
        <translation>Temps réel</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Timestamp</source>
        <translation>Horodatage</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
</context>
</TS>