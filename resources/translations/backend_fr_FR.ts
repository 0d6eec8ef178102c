<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="fr_FR">
<context>
    <name>DocumentParse</name>
    <message>
        <source>%1 is given twice.</source>
        <translation>%1 apparaît deux fois.</translation>
    </message>
</context>
<context>
    <name>Cause</name>
    <message>
        <source>not</source>
        <translation>non</translation>
    </message>
    <message>
        <source>remote in panel %1</source>
        <translation>distant dans la centrale %1</translation>
    </message>
    <message>
        <source>; number of events: %1</source>
        <translation>; nombre d'événements : %1</translation>
    </message>
    <message>
        <source>%1 %2 (%3): %4 %5 %6 %7%8</source>
        <translation>%1 %2 (%3) : %4 %5 %6 %7%8</translation>
    </message>
    <message>
        <source>ID: %1</source>
        <translation>ID : %1</translation>
    </message>
    <message>
        <source>event %1</source>
        <translation>événement %1</translation>
    </message>
    <message>
        <source>subtype %1</source>
        <translation>sous-type %1</translation>
    </message>
</context>
<context>
    <name>Defines</name>
    <message>
        <source>Devices</source>
        <translation>Dispositifs</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Dispositif</translation>
    </message>
    <message>
        <source>Zones</source>
        <translation>Zones</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>Areas</source>
        <translation>Secteurs</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Secteur</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groupes</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <source>Virtual modules</source>
        <translation>Modules virtuels</translation>
    </message>
    <message>
        <source>Virtual module</source>
        <translation>Module virtuel</translation>
    </message>
    <message>
        <source>Loops</source>
        <translation>Boucles</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Boucle</translation>
    </message>
    <message>
        <source>Panels</source>
        <translation>Centrales</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Centrale</translation>
    </message>
    <message>
        <source>Installations</source>
        <translation>Installations</translation>
    </message>
    <message>
        <source>Installation</source>
        <translation>Installation</translation>
    </message>
    <message>
        <source>Composite</source>
        <translation>Composite</translation>
    </message>
    <message>
        <source>Undefined entity type: %1</source>
        <translation>Type d'élément non défini : %1</translation>
    </message>
</context>
<context>
    <name>Device</name>
    <message>
        <source>address list is short</source>
        <translation>la liste d&apos;adresse est courte</translation>
    </message>
    <message>
        <source>address list is not a loop and an address</source>
        <translation>la liste d&apos;adresse n&apos;est pas une boucle et une adresse</translation>
    </message>
    <message>
        <source>MCP</source>
        <extracomment>Manual Call Point</extracomment>
        <translation>Déclencheur manuel</translation>
    </message>
    <message>
        <source>Smoke</source>
        <translation>Fumée</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Thermique</translation>
    </message>
    <message>
        <source>Opto-Heat</source>
        <translation>Optique-thermique</translation>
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
        <source>Conventional zone</source>
        <translation>Zone conventionnelle</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>Input/Output</source>
        <translation>Entrée/Sortie</translation>
    </message>
    <message>
        <source>Undefined class type: %1</source>
        <translation>Classe non définie : %1</translation>
    </message>
    <message>
        <source>1 Input</source>
        <translation>1 entrée</translation>
    </message>
    <message>
        <source>2 Inputs</source>
        <translation>2 entrées</translation>
    </message>
    <message>
        <source>4 Inputs</source>
        <translation>4 entrées</translation>
    </message>
    <message>
        <source>1 Outputs</source>
        <translation>1 sortie</translation>
    </message>
    <message>
        <source>2 Outputs</source>
        <translation>2 sorties</translation>
    </message>
    <message>
        <source>4 Outputs</source>
        <translation>4 sorties</translation>
    </message>
    <message>
        <source>1 Input 1 Output</source>
        <translation>1 entrée 1 sortie</translation>
    </message>
    <message>
        <source>2 Inputs 2 Outputs</source>
        <translation>2 entrées 2 sorties</translation>
    </message>
    <message>
        <source>4 Inputs 4 Outputs</source>
        <translation>4 entrées 4 sorties</translation>
    </message>
    <message>
        <source>1 Conventional zones</source>
        <translation>1 zone conventionnelle</translation>
    </message>
    <message>
        <source>2 Conventional zones</source>
        <translation>2 zones conventionnelles</translation>
    </message>
    <message>
        <source>4 Conventional zones</source>
        <translation>4 zones conventionnelles</translation>
    </message>
    <message>
        <source>Undefined composite type: %1</source>
        <translation>Type composite non défini : %1</translation>
    </message>
    <message>
        <source>its class %1 is not one of the device classes</source>
        <translation>sa classe %1 n&apos;est pas une des classes de dispositif</translation>
    </message>
</context>
<context>
    <name>Effect</name>
    <message>
        <source>flash %1</source>
        <translation>flash %1</translation>
    </message>
    <message>
        <source>volume %1</source>
        <translation>volume %1</translation>
    </message>
    <message>
        <source>action %1</source>
        <translation>action %1</translation>
    </message>
    <message>
        <source>tone %1</source>
        <translation>tonalité %1</translation>
    </message>
    <message>
        <source>off</source>
        <translation>éteint</translation>
    </message>
    <message>
        <source>low</source>
        <translation>faible</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>high</source>
        <translation>fort</translation>
    </message>
    <message>
        <source>slow</source>
        <translation>lent</translation>
    </message>
    <message>
        <source>fast</source>
        <translation>rapide</translation>
    </message>
    <message>
        <source>tone: %1, volume: %2, flash: %3</source>
        <translation>tonalité : %1, volume : %2, flash : %3</translation>
    </message>
    <message>
        <source>ID: %1</source>
        <translation>ID : %1</translation>
    </message>
    <message>
        <source>with %1 seconds delay</source>
        <translation>avec %1 secondes de retard</translation>
    </message>
</context>
<context>
    <name>EntityManager</name>
    <message>
        <source>%1 could not be copied to loop %2: nothing was copied.</source>
        <translation>%1 n'a pas pu être copié dans la boucle %2 : rien n'a été copié.</translation>
    </message>
    <message>
        <source>No zone of panel %1 is free for the copy of loop %2: nothing was copied.</source>
        <translation>Aucune zone n'est libre sur la centrale %1 pour la copie de la boucle %2 : rien n'a été copié.</translation>
    </message>
    <message>
        <source>No area is free for the copy of loop %1: nothing was copied.</source>
        <translation>Aucun secteur n'est libre pour la copie de la boucle %1 : rien n'a été copié.</translation>
    </message>
    <message>
        <source>Loop %1 of panel %2 already holds devices: nothing was copied.</source>
        <translation>La boucle %1 de la centrale %2 a déjà des équipements : rien n'a été copié.</translation>
    </message>
    <message>
        <source>Loop %1 is past the last loop of a panel, loop %2: nothing was copied.</source>
        <translation>La boucle %1 est au-delà de la dernière boucle d'une centrale, la boucle %2 : rien n'a été copié.</translation>
    </message>
    <message>
        <source>Loop %1 of panel %2 holds no devices: there is nothing to copy.</source>
        <translation>La boucle %1 de la centrale %2 n'a aucun équipement : il n'y a rien à copier.</translation>
    </message>
    <message>
        <source>The copy names no loop of the installation: nothing was copied.</source>
        <translation>La copie ne désigne aucune boucle de l'installation : rien n'a été copié.</translation>
    </message>
    <message>
        <source>The copy names no loop of panel %1 to copy onto: nothing was copied.</source>
        <translation>La copie ne désigne aucune boucle de la centrale %1 sur laquelle copier : rien n&apos;a été copié.</translation>
    </message>
    <message>
        <source>%1 cannot move to panel %2 through its record: an element stays on the panel it lies on.</source>
        <translation>%1 ne peut pas être déplacé vers le panneau %2 par son enregistrement : un élément reste sur le panneau où il se trouve.</translation>
    </message>
    <message>
        <source>%1 cannot become %2 through its record: what names it would go on naming the old number.</source>
        <translation>%1 ne peut pas devenir %2 par son enregistrement : ce qui le nomme continuerait de nommer l&apos;ancien numéro.</translation>
    </message>
    <message>
        <source>it is not in the installation</source>
        <translation>il n&apos;est pas dans l&apos;installation</translation>
    </message>
    <message>
        <source>%1 lists the member %2, which lies on a panel the file does not hold.</source>
        <translation>%1 contient le membre %2, situé sur une centrale que le fichier ne contient pas.</translation>
    </message>
    <message>
        <source>The settings of Panel %1 are not an object.</source>
        <translation>Les réglages de la Centrale %1 ne sont pas un objet.</translation>
    </message>
    <message>
        <source>%1 names no element an installation keeps.</source>
        <translation>%1 ne désigne aucun élément que conserve une installation.</translation>
    </message>
    <message>
        <source>%1 cannot move to %2: another element is there.</source>
        <translation>%1 ne peut pas être déplacé vers %2 : un autre élément s&apos;y trouve.</translation>
    </message>
    <message>
        <source>%1 cannot move to %2 while another element is put in its place in the same change.</source>
        <translation>%1 ne peut pas être déplacé vers %2 pendant que le même changement met un autre élément à sa place.</translation>
    </message>
    <message>
        <source>The record names no kind of element.</source>
        <translation>L'enregistrement ne désigne aucun type d'élément.</translation>
    </message>
    <message>
        <source>%1 cannot take the member %2: %3</source>
        <translation>%1 ne peut pas prendre le membre %2 : %3</translation>
    </message>
    <message>
        <source>%1 cannot be kept: it is given twice.</source>
        <translation>%1 ne peut pas être conservé : il apparaît deux fois.</translation>
    </message>
    <message>
        <source>%1 cannot be kept: its member %2 would be in more than %3 groups.</source>
        <translation>%1 ne peut pas être conservé : son membre %2 serait dans plus de %3 groupes.</translation>
    </message>
    <message>
        <source>An answer of the panel cannot be kept: %1 (keys: %2).</source>
        <translation>Une réponse de la centrale ne peut pas être conservée : %1 (clés : %2).</translation>
    </message>
    <message>
        <source>The panel&apos;s settings block &quot;%1&quot; cannot be kept: its answer holds no such block.</source>
        <translation>Le bloc de réglages &quot;%1&quot; de la centrale ne peut pas être conservé : sa réponse ne le contient pas.</translation>
    </message>
    <message>
        <source>%1 cannot be kept: %2.</source>
        <translation>%1 ne peut pas être conservé : %2.</translation>
    </message>
    <message>
        <source>it does not fit the installation</source>
        <translation>il ne tient pas dans l&apos;installation</translation>
    </message>
    <message>
        <source>A &quot;%1&quot; answer of the panel cannot be kept: %2.</source>
        <translation>Une réponse &quot;%1&quot; de la centrale ne peut pas être conservée : %2.</translation>
    </message>
    <message>
        <source>The panel key &quot;%1&quot; is not a panel number from 0 to %2.</source>
        <translation>La clé de centrale &quot;%1&quot; n&apos;est pas un numéro de centrale de 0 à %2.</translation>
    </message>
    <message>
        <source>There is no installation to save.</source>
        <translation>Il n&apos;y a aucune installation à enregistrer.</translation>
    </message>
    <message>
        <source>An answer of the panel cannot be kept: it answers no reading of the installation.</source>
        <translation>Une réponse de la centrale ne peut pas être conservée : elle ne répond à aucune lecture de l&apos;installation.</translation>
    </message>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: its record carries no number.</source>
        <translation>Une réponse à la lecture des %1 ne peut pas être conservée : son enregistrement ne porte aucun numéro.</translation>
    </message>
    <message>
        <source>An answer to the reading of the devices of loop %1 cannot be kept: it gives a device of loop %2.</source>
        <translation>Une réponse à la lecture des dispositifs de la boucle %1 ne peut pas être conservée : elle donne un dispositif de la boucle %2.</translation>
    </message>
    <message>
        <source>%1 leaves out its member %2, which is already in %3 groups, as many as an element can be in.</source>
        <translation>%1 laisse de côté son membre %2, qui est déjà dans %3 groupes, autant qu&apos;un élément peut en avoir.</translation>
    </message>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: %2.</source>
        <translation>Une réponse à la lecture des %1 ne peut pas être conservée : %2.</translation>
    </message>
</context>
<context>
    <name>FileRead</name>
    <message>
        <source>It is not a regular file (a device, a pipe or a folder).</source>
        <translation>Ce n'est pas un fichier ordinaire (c'est un périphérique, un tube ou un dossier).</translation>
    </message>
    <message>
        <source>It is larger than any file of its kind (%1 at most).</source>
        <translation>Il est plus grand que tout fichier de ce type (%1 au maximum).</translation>
    </message>
</context>
<context>
    <name>Group</name>
    <message>
        <source>member %1 is listed twice</source>
        <translation>le membre %1 figure deux fois</translation>
    </message>
    <message>
        <source>%1 members, more than %2</source>
        <translation>%1 membres, plus de %2</translation>
    </message>
    <message>
        <source>%1 is listed twice</source>
        <translation>%1 figure deux fois</translation>
    </message>
    <message>
        <source>its type is not a whole number</source>
        <translation>son type n'est pas un nombre entier</translation>
    </message>
    <message>
        <source>it holds members of kind %1, not of kind %2</source>
        <translation>il contient des membres du type %1, pas du type %2</translation>
    </message>
    <message>
        <source>The item names no element of the installation</source>
        <translation>L'élément ne désigne aucun élément de l'installation</translation>
    </message>
    <message>
        <source>Only devices, zones, areas and virtual modules can be in a group</source>
        <translation>Seuls les dispositifs, zones, secteurs et modules virtuels peuvent faire partie d'un groupe</translation>
    </message>
    <message>
        <source>The item is already in %1 groups, as many as an element can be in</source>
        <translation>L'élément est déjà dans %1 groupes, autant qu'un élément peut en avoir</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>Aucune erreur</translation>
    </message>
    <message>
        <source>Maximum allowed items exceeded</source>
        <translation>Nombre maximal d'éléments dépassé</translation>
    </message>
    <message>
        <source>Item already added</source>
        <translation>Élément déjà ajouté</translation>
    </message>
    <message>
        <source>Item type does not match with existing items</source>
        <translation>Le type de l'élément ne correspond pas aux éléments existants</translation>
    </message>
    <message>
        <source>Item does not exists</source>
        <translation>L'élément n'existe pas</translation>
    </message>
    <message>
        <source>Unknown error code: %1</source>
        <translation>Code d'erreur inconnu : %1</translation>
    </message>
    <message>
        <source>its members are not a list</source>
        <translation>ses membres ne sont pas une liste</translation>
    </message>
</context>
<context>
    <name>Incident</name>
    <message>
        <source>not</source>
        <translation>non</translation>
    </message>
</context>
<context>
    <name>IncidentModel</name>
    <message>
        <source>Start of simulation. Total incidents to process: %1</source>
        <translation>Début de la simulation. Incidents à traiter : %1</translation>
    </message>
    <message>
        <source>User stopped simulation. Total effects triggered so far: %1</source>
        <translation>Simulation arrêtée par l'utilisateur. Effets déclenchés jusqu'ici : %1</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Activation</source>
        <translation>Activation</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Débogage</translation>
    </message>
    <message>
        <source>Unknown incident type: %1</source>
        <translation>Type d'incident inconnu : %1</translation>
    </message>
    <message>
        <source>End of simulation. Total effects triggered: %1</source>
        <translation>Fin de la simulation. Effets déclenchés : %1</translation>
    </message>
</context>
<context>
    <name>ManeuverEngine</name>
    <message>
        <source>Processing incident %1: %2; enabled: %3</source>
        <translation>Traitement de l'incident %1 : %2 ; activé : %3</translation>
    </message>
    <message>
        <source>true</source>
        <translation>oui</translation>
    </message>
    <message>
        <source>false</source>
        <translation>non</translation>
    </message>
    <message>
        <source>Running incident %1: %2</source>
        <translation>Exécution de l'incident %1 : %2</translation>
    </message>
    <message>
        <source>Processing incident %1 ends</source>
        <translation>Fin du traitement de l'incident %1</translation>
    </message>
    <message>
        <source>%2Processing source: %1</source>
        <translation>%2Traitement de la source : %1</translation>
    </message>
    <message>
        <source>%2Already processed: %1</source>
        <translation>%2Déjà traité : %1</translation>
    </message>
    <message>
        <source>%2Processing parents of %1</source>
        <translation>%2Traitement des parents de %1</translation>
    </message>
    <message>
        <source>%1Processing source ends</source>
        <translation>%1Fin du traitement de la source</translation>
    </message>
    <message>
        <source>%2Activating effect: %1</source>
        <translation>%2Activation de l'effet : %1</translation>
    </message>
</context>
<context>
    <name>ManeuverManager</name>
    <message>
        <source>%1 rules belong to a maneuver the installation does not hold, and the maneuver screens do not show them: %2.</source>
        <translation>%1 règles appartiennent à une manœuvre que l'installation ne contient pas, et les écrans des manœuvres ne les affichent pas : %2.</translation>
    </message>
    <message>
        <source>A rule belongs to a maneuver the installation does not hold, and the maneuver screens do not show it: %1.</source>
        <translation>Une règle appartient à une manœuvre que l'installation ne contient pas, et les écrans des manœuvres ne l'affichent pas : %1.</translation>
    </message>
    <message>
        <source>%1; and %2 more</source>
        <translation>%1 ; et %2 de plus</translation>
    </message>
    <message>
        <source>number missing or not a whole number</source>
        <translation>numéro absent ou non entier</translation>
    </message>
    <message>
        <source>number %1 outside 0..%2</source>
        <translation>numéro %1 hors de 0..%2</translation>
    </message>
    <message>
        <source>cause %1 is already stored</source>
        <translation>la cause %1 est déjà enregistrée</translation>
    </message>
    <message>
        <source>effect %1 is already stored</source>
        <translation>l&apos;effet %1 est déjà enregistré</translation>
    </message>
    <message>
        <source>the cause table is full</source>
        <translation>la table des causes est pleine</translation>
    </message>
    <message>
        <source>the effect table is full</source>
        <translation>la table des effets est pleine</translation>
    </message>
    <message>
        <source>%1 cannot be kept: %2.</source>
        <translation>%1 ne peut pas être conservé : %2.</translation>
    </message>
    <message>
        <source>Maneuver %1: its description has %2 characters, more than the %3 an installation keeps.</source>
        <translation>Manœuvre %1 : sa description compte %2 caractères, plus que les %3 que conserve une installation.</translation>
    </message>
    <message>
        <source>Cause %1: its number of events, %2, is outside 1 to %3.</source>
        <translation>Cause %1 : son nombre d&apos;événements, %2, est hors de 1 à %3.</translation>
    </message>
    <message>
        <source>Cause %1: it names panel %2, and an installation has panels 1 to %3.</source>
        <translation>Cause %1 : elle désigne la centrale %2, et une installation a les centrales 1 à %3.</translation>
    </message>
    <message>
        <source>Effect %1: its delay of %2 seconds is outside 0 to %3.</source>
        <translation>Effet %1 : son délai de %2 secondes est hors de 0 à %3.</translation>
    </message>
    <message>
        <source>Maneuver %1</source>
        <translation>Manœuvre %1</translation>
    </message>
    <message>
        <source>Cause %1</source>
        <translation>Cause %1</translation>
    </message>
    <message>
        <source>Effect %1</source>
        <translation>Effet %1</translation>
    </message>
    <message>
        <source>MCP</source>
        <extracomment>manual fire call point</extracomment>
        <translation>déclencheur manuel</translation>
    </message>
    <message>
        <source>alarm</source>
        <translation>alarme</translation>
    </message>
    <message>
        <source>any</source>
        <translation>quelconque</translation>
    </message>
    <message>
        <source>detector</source>
        <translation>détecteur</translation>
    </message>
    <message>
        <source>smoke detector</source>
        <translation>détecteur de fumée</translation>
    </message>
    <message>
        <source>heat</source>
        <translation>thermique</translation>
    </message>
    <message>
        <source>pre-alarm</source>
        <translation>préalarme</translation>
    </message>
    <message>
        <source>fault</source>
        <translation>défaut</translation>
    </message>
    <message>
        <source>power</source>
        <translation>alimentation</translation>
    </message>
    <message>
        <source>sounder</source>
        <translation>sirène</translation>
    </message>
    <message>
        <source>technical</source>
        <translation>technique</translation>
    </message>
    <message>
        <source>on</source>
        <translation>activé</translation>
    </message>
    <message>
        <source>off</source>
        <translation>désactivé</translation>
    </message>
    <message>
        <source>reset</source>
        <translation>réarmement</translation>
    </message>
    <message>
        <source>key</source>
        <translation>clé</translation>
    </message>
    <message>
        <source>activate</source>
        <translation>activer</translation>
    </message>
    <message>
        <source>no effect configured</source>
        <translation>aucun effet configuré</translation>
    </message>
    <message>
        <source>activate all</source>
        <translation>tout activer</translation>
    </message>
    <message>
        <source>activate only sounders</source>
        <translation>activer uniquement les sirènes</translation>
    </message>
    <message>
        <source>activate only relays</source>
        <translation>activer uniquement les relais</translation>
    </message>
    <message>
        <source>deactivate all</source>
        <translation>tout désactiver</translation>
    </message>
    <message>
        <source>change mode to enable</source>
        <translation>passer en mode activé</translation>
    </message>
    <message>
        <source>change mode to disable</source>
        <translation>passer en mode désactivé</translation>
    </message>
    <message>
        <source>An answer of the panel cannot be kept: it answers no reading of the rules.</source>
        <translation>Une réponse de la centrale ne peut pas être conservée : elle ne répond à aucune lecture des règles.</translation>
    </message>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: its record carries no number the installation keeps.</source>
        <translation>Une réponse à la lecture des %1 ne peut pas être conservée : son enregistrement ne porte aucun numéro que l&apos;installation conserve.</translation>
    </message>
    <message>
        <source>maneuver %1, the cause naming no element (ID %2)</source>
        <translation>manœuvre %1, la cause qui ne désigne aucun élément (ID %2)</translation>
    </message>
    <message>
        <source>maneuver %1, the effect naming no element (ID %2)</source>
        <translation>manœuvre %1, l&apos;effet qui ne désigne aucun élément (ID %2)</translation>
    </message>
    <message>
        <source>maneuver %1, the cause on %2 (ID %3)</source>
        <translation>manœuvre %1, la cause sur %2 (ID %3)</translation>
    </message>
    <message>
        <source>maneuver %1, the effect on %2 (ID %3)</source>
        <translation>manœuvre %1, l&apos;effet sur %2 (ID %3)</translation>
    </message>
    <message>
        <source>a maneuver not held, the cause naming no element (ID %1)</source>
        <translation>une manœuvre que l&apos;installation ne contient pas, la cause qui ne désigne aucun élément (ID %1)</translation>
    </message>
    <message>
        <source>a maneuver not held, the effect naming no element (ID %1)</source>
        <translation>une manœuvre que l&apos;installation ne contient pas, l&apos;effet qui ne désigne aucun élément (ID %1)</translation>
    </message>
    <message>
        <source>a maneuver not held, the cause on %1 (ID %2)</source>
        <translation>une manœuvre que l&apos;installation ne contient pas, la cause sur %1 (ID %2)</translation>
    </message>
    <message>
        <source>a maneuver not held, the effect on %1 (ID %2)</source>
        <translation>une manœuvre que l&apos;installation ne contient pas, l&apos;effet sur %1 (ID %2)</translation>
    </message>
    <message>
        <source>%1 cannot be kept: the record numbers it %2, and a rule keeps its number.</source>
        <translation>%1 ne peut pas être conservé : l&apos;enregistrement lui donne le numéro %2, et une règle garde son numéro.</translation>
    </message>
    <message>
        <source>%1 cannot be kept: it is not stored.</source>
        <translation>%1 ne peut pas être conservé : il n&apos;est pas enregistré.</translation>
    </message>
    <message>
        <source>%1 cannot be kept: maneuver %2 is not one the installation holds.</source>
        <translation>%1 ne peut pas être conservé : la manœuvre %2 n&apos;est pas une de celles que contient l&apos;installation.</translation>
    </message>
</context>
<context>
    <name>ManeuverModel</name>
    <message>
        <source>Error creating maneuver: maximum maneuvers reached</source>
        <translation>Erreur de création de la manœuvre : nombre maximal de manœuvres atteint</translation>
    </message>
    <message>
        <source>Error creating cause: maximum causes reached</source>
        <translation>Erreur de création de la cause : nombre maximal de causes atteint</translation>
    </message>
    <message>
        <source>Error creating effect: maximum effects reached</source>
        <translation>Erreur de création de l'effet : nombre maximal d'effets atteint</translation>
    </message>
    <message>
        <source>Error creating cause and effect: maximum reached</source>
        <translation>Erreur de création de la cause et de l'effet : maximum atteint</translation>
    </message>
    <message>
        <source>Error creating effect: a maneuver can act only on elements of its own panel, panel %1</source>
        <translation>Erreur de création de l&apos;effet : une manœuvre ne peut agir que sur les éléments de sa propre centrale, la centrale %1</translation>
    </message>
    <message>
        <source>Unknown error code: %1</source>
        <translation>Code d'erreur inconnu : %1</translation>
    </message>
    <message>
        <source>The record cannot be kept: %1.</source>
        <translation>L&apos;enregistrement ne peut pas être conservé : %1.</translation>
    </message>
    <message>
        <source>it is no JSON object</source>
        <translation>ce n&apos;est pas un objet JSON</translation>
    </message>
    <message>
        <source>%1 cannot be kept: it is no rule of maneuver %2.</source>
        <translation>%1 ne peut pas être conservé : ce n&apos;est pas une règle de la manœuvre %2.</translation>
    </message>
    <message>
        <source>The maneuver edited is no longer stored: nothing was changed.</source>
        <translation>La manœuvre modifiée n&apos;est plus enregistrée : rien n&apos;a été changé.</translation>
    </message>
    <message>
        <source>The record is no maneuver, cause or effect: nothing was changed.</source>
        <translation>L&apos;enregistrement n&apos;est ni une manœuvre, ni une cause, ni un effet : rien n&apos;a été changé.</translation>
    </message>
</context>
<context>
    <name>PanelTestMgr</name>
    <message>
        <source>Error opening port</source>
        <translation>Erreur à l'ouverture du port</translation>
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
        <translation>Aucune connexion</translation>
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
        <translation>Envoyé sans réponse</translation>
    </message>
    <message>
        <source>Test cancelled</source>
        <translation>Test annulé</translation>
    </message>
    <message>
        <source>Unknown result: %1</source>
        <translation>Résultat inconnu : %1</translation>
    </message>
    <message>
        <source>The file is larger than any test script (%1 MiB at most).</source>
        <translation>Le fichier est plus grand que tout script de test (%1 Mio au plus).</translation>
    </message>
    <message>
        <source>Together with the loaded lines, the script would be larger than any test script (%1 MiB at most).</source>
        <translation>Avec les lignes chargées, le script serait plus grand que tout script de test (%1 Mio au plus).</translation>
    </message>
    <message>
        <source>The script would have more lines than any test script (%1 at most).</source>
        <translation>Le script aurait plus de lignes que tout script de test (%1 au plus).</translation>
    </message>
</context>
<context>
    <name>PdfMgr</name>
    <message>
        <source>Panel information</source>
        <translation>Informations sur la centrale</translation>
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
        <translation>Informations sur les boucles</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Dispositif</translation>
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
        <translation>Informations sur les zones</translation>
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
        <translation>Informations sur les groupes</translation>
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
        <translation>Informations sur les modules virtuels</translation>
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
initialization</source>
        <translation>Activer à
l'initialisation</translation>
    </message>
    <message>
        <source>Maneuvers information</source>
        <translation>Informations sur les manœuvres</translation>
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
        <source>VYR version</source>
        <translation>Version de VYR</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Boucle</translation>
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
    <message>
        <source>Panel</source>
        <translation>Centrale</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Loop</source>
        <translation>Boucle</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Centrale</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Auto-save (min)</source>
        <translation>Enregistrement auto (min)</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Touch panel</source>
        <translation>Écran tactile</translation>
    </message>
    <message>
        <source>Enable this option when device has a touchscreen</source>
        <translation>Activez cette option si l'appareil a un écran tactile</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Thème</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Clair</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Sombre</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>Accent</source>
        <translation>Couleur d'accent</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Sélection</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Taille de police</translation>
    </message>
    <message>
        <source>Remember last menu</source>
        <translation>Mémoriser le dernier menu</translation>
    </message>
    <message>
        <source>When starting app, automatically switch to the last menu displayed</source>
        <translation>Au démarrage, revenir automatiquement au dernier menu affiché</translation>
    </message>
    <message>
        <source>Avatar</source>
        <translation>Avatar</translation>
    </message>
    <message>
        <source>Select image</source>
        <translation>Choisir une image</translation>
    </message>
    <message>
        <source>No image</source>
        <translation>Aucune image</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Cloud</translation>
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
        <source>Connectivity</source>
        <translation>Connectivité</translation>
    </message>
    <message>
        <source>Ignore panel software version constraint</source>
        <translation>Ignorer la contrainte de version du logiciel de la centrale</translation>
    </message>
    <message>
        <source>Developers</source>
        <translation>Développeurs</translation>
    </message>
    <message>
        <source>Developer mode</source>
        <translation>Mode développeur</translation>
    </message>
    <message>
        <source>Unclosed session</source>
        <translation>Session non fermée</translation>
    </message>
    <message>
        <source>Installer access code</source>
        <translation>Code d'accès installateur</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Connexion</translation>
    </message>
</context>
<context>
    <name>XlsxImport</name>
    <message>
        <source>the rules of maneuver %1, which the installation did not hold, are left out: a maneuver row of the sheet takes that number: %2</source>
        <translation>les règles de la manœuvre %1, que l&apos;installation ne contenait pas, sont laissées de côté : une ligne de manœuvre de la feuille prend ce numéro : %2</translation>
    </message>
    <message>
        <source>a cause&apos;s hidden cell &quot;%1&quot; cannot be read</source>
        <translation>la cellule masquée &quot;%1&quot; d&apos;une cause ne peut pas être lue</translation>
    </message>
    <message>
        <source>a cause&apos;s hidden cell &quot;%1&quot; names a remote panel other than the one its source &quot;%2&quot; lies on</source>
        <translation>la cellule masquée &quot;%1&quot; d&apos;une cause indique une centrale distante autre que celle où se trouve sa source &quot;%2&quot;</translation>
    </message>
    <message>
        <source>an effect&apos;s hidden cell &quot;%1&quot; cannot be read</source>
        <translation>la cellule masquée &quot;%1&quot; d&apos;un effet ne peut pas être lue</translation>
    </message>
    <message>
        <source>the hidden cell %1 &quot;%2&quot; cannot be read</source>
        <translation>la cellule masquée %1 &quot;%2&quot; ne peut pas être lue</translation>
    </message>
    <message>
        <source>Sheet &quot;%1&quot;, row %2: %3</source>
        <translation>Feuille &quot;%1&quot;, ligne %2 : %3</translation>
    </message>
    <message>
        <source>the installation&apos;s name, &quot;%1&quot;</source>
        <translation>le nom de l&apos;installation, &quot;%1&quot;</translation>
    </message>
    <message>
        <source>panel %1, &quot;%2&quot;: its name, link, access code, installer, contact, number of loops and other settings</source>
        <translation>centrale %1, &quot;%2&quot; : son nom, sa liaison, son code d&apos;accès, son installateur, son contact, son nombre de boucles et ses autres réglages</translation>
    </message>
    <message>
        <source>the names and switches of the loops the workbook lists</source>
        <translation>les noms et interrupteurs des boucles que le classeur énumère</translation>
    </message>
    <message>
        <source>Kept from the open installation, as a workbook does not carry them: %1.</source>
        <translation>Conservé de l&apos;installation ouverte, car un classeur ne les contient pas : %1.</translation>
    </message>
    <message>
        <source>it names the same element as row %1</source>
        <translation>elle désigne le même élément que la ligne %1</translation>
    </message>
    <message>
        <source>the installation cannot hold this element</source>
        <translation>l&apos;installation ne peut pas contenir cet élément</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not a number from 1 to %3</source>
        <translation>%1 &quot;%2&quot; n&apos;est pas un nombre de 1 à %3</translation>
    </message>
    <message>
        <source>the group number &quot;%1&quot; is not a number from 1 to %2</source>
        <translation>le numéro de groupe &quot;%1&quot; n&apos;est pas un nombre de 1 à %2</translation>
    </message>
    <message>
        <source>group %1 already holds elements of another kind</source>
        <translation>le groupe %1 contient déjà des éléments d&apos;un autre type</translation>
    </message>
    <message>
        <source>more than %1 maneuvers</source>
        <translation>plus de %1 manœuvres</translation>
    </message>
    <message>
        <source>the maneuver cannot be stored</source>
        <translation>la manœuvre ne peut pas être enregistrée</translation>
    </message>
    <message>
        <source>the logic operation &quot;%1&quot; is neither &quot;OR&quot; nor &quot;AND&quot;</source>
        <translation>l&apos;opération logique &quot;%1&quot; n&apos;est ni &quot;OR&quot; ni &quot;AND&quot;</translation>
    </message>
    <message>
        <source>the block from column %1 is labelled &quot;%2&quot;, not &quot;%3&quot; or &quot;%4&quot;</source>
        <translation>le bloc de la colonne %1 porte l&apos;étiquette &quot;%2&quot;, et non &quot;%3&quot; ou &quot;%4&quot;</translation>
    </message>
    <message>
        <source>a cause&apos;s event &quot;%1&quot; is not one the program knows</source>
        <translation>l&apos;événement &quot;%1&quot; d&apos;une cause n&apos;est pas connu du programme</translation>
    </message>
    <message>
        <source>a cause&apos;s source &quot;%1&quot; cannot be read as an element</source>
        <translation>la source &quot;%1&quot; d&apos;une cause ne peut pas être lue comme un élément</translation>
    </message>
    <message>
        <source>a cause&apos;s counter &quot;%1&quot; is not a number from 1 to %2</source>
        <translation>le compteur &quot;%1&quot; d&apos;une cause n&apos;est pas un nombre de 1 à %2</translation>
    </message>
    <message>
        <source>a cause cannot be stored</source>
        <translation>une cause ne peut pas être enregistrée</translation>
    </message>
    <message>
        <source>an effect&apos;s action &quot;%1&quot; is not one the program knows</source>
        <translation>l&apos;action &quot;%1&quot; d&apos;un effet n&apos;est pas connue du programme</translation>
    </message>
    <message>
        <source>an effect&apos;s target &quot;%1&quot; cannot be read as an element</source>
        <translation>la cible &quot;%1&quot; d&apos;un effet ne peut pas être lue comme un élément</translation>
    </message>
    <message>
        <source>a cause&apos;s source &quot;%1&quot; cannot be named from the maneuver&apos;s panel %2</source>
        <translation>la source &quot;%1&quot; d&apos;une cause ne peut pas être nommée depuis la centrale %2 de la manœuvre</translation>
    </message>
    <message>
        <source>an effect&apos;s target &quot;%1&quot; is not on the maneuver&apos;s panel %2</source>
        <translation>la cible &quot;%1&quot; d&apos;un effet n&apos;est pas sur la centrale %2 de la manœuvre</translation>
    </message>
    <message>
        <source>an effect&apos;s delay &quot;%1&quot; is not a number from 0 to %2</source>
        <translation>le délai &quot;%1&quot; d&apos;un effet n&apos;est pas un nombre de 0 à %2</translation>
    </message>
    <message>
        <source>an effect cannot be stored</source>
        <translation>un effet ne peut pas être enregistré</translation>
    </message>
    <message>
        <source>the cause on &quot;%1&quot; was removed: the workbook holds no such element</source>
        <translation>la cause sur &quot;%1&quot; a été supprimée : le classeur ne contient pas cet élément</translation>
    </message>
    <message>
        <source>the effect on &quot;%1&quot; was removed: the workbook holds no such element</source>
        <translation>l&apos;effet sur &quot;%1&quot; a été supprimé : le classeur ne contient pas cet élément</translation>
    </message>
    <message>
        <source>The hidden column map row of the sheet %1 is damaged.</source>
        <translation>La ligne masquée de la carte des colonnes de la feuille %1 est endommagée.</translation>
    </message>
    <message>
        <source>The sheets %1 and %2 carry the same column map.</source>
        <translation>Les feuilles %1 et %2 portent la même carte des colonnes.</translation>
    </message>
    <message>
        <source>The workbook has no sheet %1 with its hidden column map row below the rows: the program cannot tell which column holds what.</source>
        <translation>Le classeur n'a pas de feuille %1 avec sa ligne masquée de la carte des colonnes sous les lignes : le programme ne peut pas savoir ce que contient chaque colonne.</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is neither &quot;%3&quot; nor &quot;%4&quot;</source>
        <translation>%1 &quot;%2&quot; n&apos;est ni &quot;%3&quot; ni &quot;%4&quot;</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not one of the entries of its list</source>
        <translation>%1 &quot;%2&quot; n&apos;est aucune des entrées de sa liste</translation>
    </message>
    <message>
        <source>group %1 is left out: an element is in at most %2 groups</source>
        <translation>le groupe %1 est laissé de côté : un élément appartient au plus à %2 groupes</translation>
    </message>
    <message>
        <source>the maneuver&apos;s cause and effect blocks are left out with it: %1</source>
        <translation>les blocs de cause et d&apos;effet de la manœuvre sont laissés de côté avec elle : %1</translation>
    </message>
    <message>
        <source>the maneuver is kept with no cause and no effect: none of its blocks was kept</source>
        <translation>la manœuvre est conservée sans cause ni effet : aucun de ses blocs n&apos;a été conservé</translation>
    </message>
    <message>
        <source>a cause&apos;s &quot;NOT&quot; cell &quot;%1&quot; is neither blank nor &quot;NOT&quot;</source>
        <translation>la cellule &quot;NOT&quot; &quot;%1&quot; d&apos;une cause n&apos;est ni vide ni &quot;NOT&quot;</translation>
    </message>
    <message>
        <source>the member %1 of group %2 is left out: the workbook holds no such element</source>
        <translation>le membre %1 du groupe %2 est omis : le classeur ne contient pas cet élément</translation>
    </message>
    <message>
        <source>the device&apos;s Type was changed from &quot;%1&quot; to &quot;%2&quot;: it takes a new %2 device&apos;s composite module, model and Sounder switch; the rules naming it stay</source>
        <translation>le Type de l&apos;appareil a été changé de &quot;%1&quot; en &quot;%2&quot; : il prend le module composite, le modèle et l&apos;interrupteur Sirène d&apos;un nouvel appareil %2 ; les règles qui le nomment restent</translation>
    </message>
    <message>
        <source>group %1, which this row names, has no row of its own that could be read: it keeps the description and switches the open installation holds</source>
        <translation>le groupe %1, que nomme cette ligne, n&apos;a pas de ligne à lui qui puisse être lue : il garde la description et les interrupteurs de l&apos;installation ouverte</translation>
    </message>
    <message>
        <source>group %1, which this row names, has no row of its own that could be read: it takes no description and a new group&apos;s switches</source>
        <translation>le groupe %1, que nomme cette ligne, n&apos;a pas de ligne à lui qui puisse être lue : il reste sans description et prend les interrupteurs d&apos;un nouveau groupe</translation>
    </message>
    <message>
        <source>the member %1 of group %2 is left out: an element is in at most %3 groups</source>
        <translation>le membre %1 du groupe %2 est omis : un élément est dans %3 groupes au plus</translation>
    </message>
    <message>
        <source>maneuver %1 has an empty hidden cell %2: its switches other than Disabled take a new maneuver&apos;s values</source>
        <translation>la manœuvre %1 a une cellule masquée %2 vide : ses interrupteurs autres que Désactivé prennent les valeurs d&apos;une nouvelle manœuvre</translation>
    </message>
    <message>
        <source>in maneuver %1, the cause on %2 has an empty hidden cell: its switches other than NOT take a new cause&apos;s values, and it is a cause of the maneuver&apos;s own panel</source>
        <translation>dans la manœuvre %1, la cause sur %2 a une cellule masquée vide : ses interrupteurs autres que NOT prennent les valeurs d&apos;une nouvelle cause, et c&apos;est une cause de la centrale de la manœuvre</translation>
    </message>
    <message>
        <source>in maneuver %1, the cause on %2 has an empty hidden cell: its switches other than NOT take a new cause&apos;s values, and it is a cause from the panel it names</source>
        <translation>dans la manœuvre %1, la cause sur %2 a une cellule masquée vide : ses interrupteurs autres que NOT prennent les valeurs d&apos;une nouvelle cause, et c&apos;est une cause de la centrale qu&apos;elle nomme</translation>
    </message>
    <message>
        <source>in maneuver %1, the cause on %2 has an empty hidden cell: its switches other than NOT take a new cause&apos;s values</source>
        <translation>dans la manœuvre %1, la cause sur %2 a une cellule masquée vide : ses interrupteurs autres que NOT prennent les valeurs d&apos;une nouvelle cause</translation>
    </message>
    <message>
        <source>in maneuver %1, the effect on %2 holds &quot;%3&quot; in its fifth cell, which an effect does not use: the text was ignored</source>
        <translation>dans la manœuvre %1, l&apos;effet sur %2 contient &quot;%3&quot; dans sa cinquième cellule, qu&apos;un effet n&apos;utilise pas : le texte a été ignoré</translation>
    </message>
    <message>
        <source>in maneuver %1, the effect on %2 has an empty hidden cell: its subtype and its sounder&apos;s tone, volume and flash take a new effect&apos;s values</source>
        <translation>dans la manœuvre %1, l&apos;effet sur %2 a une cellule masquée vide : son sous-type et la tonalité, le volume et le flash de sa sirène prennent les valeurs d&apos;un nouvel effet</translation>
    </message>
    <message>
        <source>a new device, which the open installation does not hold: it takes a new device&apos;s composite module, model and switches</source>
        <translation>un nouveau dispositif, que l&apos;installation ouverte ne contient pas : il prend le module composite, le modèle et les commutateurs d&apos;un nouveau dispositif</translation>
    </message>
    <message>
        <source>a new group, which the open installation does not hold: it takes a new group&apos;s switches and, unless its hidden Type cell or its members give one, no kind</source>
        <translation>un nouveau groupe, que l&apos;installation ouverte ne contient pas : il prend les commutateurs d&apos;un nouveau groupe et, sauf si sa cellule masquée Type ou ses membres en donnent un, aucun type</translation>
    </message>
    <message>
        <source>a new element, which the open installation does not hold: it takes a new element&apos;s switches</source>
        <translation>un nouvel élément, que l&apos;installation ouverte ne contient pas : il prend les commutateurs d&apos;un nouvel élément</translation>
    </message>
    <message>
        <source>zone %1 of panel %2, which this row names, has no row of its own that could be read: it keeps the description, area and switches the open installation holds</source>
        <translation>la zone %1 de la centrale %2, que cette ligne nomme, n&apos;a pas de ligne propre lisible : elle garde la description, le secteur et les commutateurs de l&apos;installation ouverte</translation>
    </message>
    <message>
        <source>area %1, which this row names, has no row of its own that could be read: it keeps the description and switches the open installation holds</source>
        <translation>le secteur %1, que cette ligne nomme, n&apos;a pas de ligne propre lisible : il garde la description et les commutateurs de l&apos;installation ouverte</translation>
    </message>
    <message>
        <source>zone %1 of panel %2, which this row names, has no row of its own that could be read: it takes no description, area %3 and a new zone&apos;s switches</source>
        <translation>la zone %1 de la centrale %2, que cette ligne nomme, n&apos;a pas de ligne propre lisible : elle reste sans description, dans le secteur %3, et prend les commutateurs d&apos;une nouvelle zone</translation>
    </message>
    <message>
        <source>area %1, which this row names, has no row of its own that could be read: it takes no description and a new area&apos;s switches</source>
        <translation>le secteur %1, que cette ligne nomme, n&apos;a pas de ligne propre lisible : il reste sans description et prend les commutateurs d&apos;un nouveau secteur</translation>
    </message>
    <message>
        <source>group %1 is left out: its Type %2 is no kind an element can be a member of</source>
        <translation>le groupe %1 est omis : son Type %2 n&apos;est pas un type dont un élément peut être membre</translation>
    </message>
    <message>
        <source>the member %1 of group %2 is left out: the group holds elements of another kind</source>
        <translation>le membre %1 du groupe %2 est omis : le groupe contient des éléments d&apos;un autre type</translation>
    </message>
    <message>
        <source>a rule&apos;s element &quot;%1&quot; is not one a cause or an effect can name</source>
        <translation>l&apos;élément « %1 » d&apos;une règle n&apos;est pas de ceux qu&apos;une cause ou un effet peut nommer</translation>
    </message>
</context>
<context>
    <name>XlsxMgr</name>
    <message>
        <source>0-%1</source>
        <translation>0-%1</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Dispositifs</translation>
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
        <translation>Composite</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Indicateurs</translation>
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
        <translation>Activer à l'initialisation</translation>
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
        <source>yes</source>
        <translation>oui</translation>
    </message>
    <message>
        <source>Cause</source>
        <translation>Cause</translation>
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
    <message>
        <source>Sheet &quot;%1&quot;, row %2: the description has %3 characters, more than the %4 an installation keeps.</source>
        <translation>Feuille &quot;%1&quot;, ligne %2 : la description compte %3 caractères, plus que les %4 qu&apos;une installation conserve.</translation>
    </message>
</context>
<context>
    <name>ProjectFile</name>
    <message>
        <source>The installation is larger than any project file can hold (%1 at most).</source>
        <translation>L'installation est plus grande que ce que peut contenir tout fichier de projet (%1 au maximum).</translation>
    </message>
    <message>
        <source>The file holds no &quot;%1&quot; section of an installation.</source>
        <translation>Le fichier ne contient pas la section « %1 » d&apos;une installation.</translation>
    </message>
    <message>
        <source>The file holds no rule list.</source>
        <translation>Le fichier ne contient aucune liste de règles.</translation>
    </message>
</context>
<context>
    <name>XlsxRead</name>
    <message>
        <source>A cell holds a text longer than any workbook of an installation.</source>
        <translation>Une cellule contient un texte plus long que celui de tout classeur d'une installation.</translation>
    </message>
    <message>
        <source>A cell names a text the workbook does not hold: %1.</source>
        <translation>Une cellule renvoie à un texte que le classeur ne contient pas : %1.</translation>
    </message>
    <message>
        <source>A sheet has a bad cell reference: %1.</source>
        <translation>Une feuille a une référence de cellule erronée : %1.</translation>
    </message>
    <message>
        <source>A sheet has a bad row number: %1.</source>
        <translation>Une feuille a un numéro de ligne erroné : %1.</translation>
    </message>
    <message>
        <source>A sheet has a cell beyond the last column.</source>
        <translation>Une feuille a une cellule au-delà de la dernière colonne.</translation>
    </message>
    <message>
        <source>It has more cells than any workbook of an installation.</source>
        <translation>Il a plus de cellules que tout classeur d'une installation.</translation>
    </message>
    <message>
        <source>It has more parts than any workbook of an installation, or its list of parts is broken.</source>
        <translation>Il a plus de parties que tout classeur d'une installation, ou sa liste de parties est endommagée.</translation>
    </message>
    <message>
        <source>It has more texts than any workbook of an installation.</source>
        <translation>Il a plus de textes que tout classeur d'une installation.</translation>
    </message>
    <message>
        <source>It holds two parts named %1: other programs may read the other one.</source>
        <translation>Il contient deux parties nommées %1 : d'autres programmes peuvent lire l'autre.</translation>
    </message>
    <message>
        <source>It is larger than any workbook of an installation (%1 at most).</source>
        <translation>Il est plus grand que tout classeur d'une installation (%1 au maximum).</translation>
    </message>
    <message>
        <source>It is not a workbook the program can read.</source>
        <translation>Ce n'est pas un classeur que le programme peut lire.</translation>
    </message>
    <message>
        <source>It is not a workbook: it is no zip archive.</source>
        <translation>Ce n'est pas un classeur : ce n'est pas une archive zip.</translation>
    </message>
    <message>
        <source>It lacks its part %1.</source>
        <translation>Il lui manque sa partie %1.</translation>
    </message>
    <message>
        <source>Its list of parts is broken.</source>
        <translation>Sa liste de parties est endommagée.</translation>
    </message>
    <message>
        <source>Its part %1 cannot be opened.</source>
        <translation>Sa partie %1 ne peut pas être ouverte.</translation>
    </message>
    <message>
        <source>Its part %1 fails its checksum.</source>
        <translation>Sa partie %1 échoue à sa somme de contrôle.</translation>
    </message>
    <message>
        <source>Its part %1 holds a text longer than any workbook of an installation.</source>
        <translation>Sa partie %1 contient un texte plus long que celui de tout classeur d'une installation.</translation>
    </message>
    <message>
        <source>Its part %1 is damaged.</source>
        <translation>Sa partie %1 est endommagée.</translation>
    </message>
    <message>
        <source>Its part %1 is not well-formed: %2 (line %3).</source>
        <translation>Sa partie %1 n'est pas bien formée : %2 (ligne %3).</translation>
    </message>
    <message>
        <source>Its part %1 unpacks to more than any workbook of an installation holds.</source>
        <translation>Sa partie %1 se décompresse en plus que ce que contient tout classeur d'une installation.</translation>
    </message>
    <message>
        <source>Its sheet %1 has no part.</source>
        <translation>Sa feuille %1 n'a pas de partie.</translation>
    </message>
</context>
<context>
    <name>Entity</name>
    <message>
        <source>%1: its name has %2 characters, more than the %3 an installation keeps.</source>
        <translation>%1 : son nom compte %2 caractères, plus que les %3 qu&apos;une installation conserve.</translation>
    </message>
    <message>
        <source>%1: its description has %2 characters, more than the %3 an installation keeps.</source>
        <translation>%1 : sa description compte %2 caractères, plus que les %3 qu&apos;une installation conserve.</translation>
    </message>
    <message>
        <source>Device %1 of loop %2 of panel %3</source>
        <translation>Appareil %1 de la boucle %2 de la centrale %3</translation>
    </message>
    <message>
        <source>Zone %1 of panel %2</source>
        <translation>Zone %1 de la centrale %2</translation>
    </message>
</context>
<context>
    <name>JsonNode</name>
    <message>
        <source>%1 is not an object.</source>
        <translation>%1 n&apos;est pas un objet.</translation>
    </message>
</context>
<context>
    <name>ReadAnswers</name>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: its record is no object.</source>
        <translation>Une réponse à la lecture des %1 ne peut pas être conservée : son enregistrement n&apos;est pas un objet.</translation>
    </message>
    <message>
        <source>devices</source>
        <translation>dispositifs</translation>
    </message>
    <message>
        <source>zones</source>
        <translation>zones</translation>
    </message>
    <message>
        <source>areas</source>
        <translation>secteurs</translation>
    </message>
    <message>
        <source>groups</source>
        <translation>groupes</translation>
    </message>
    <message>
        <source>virtual modules</source>
        <translation>modules virtuels</translation>
    </message>
    <message>
        <source>maneuvers</source>
        <translation>manœuvres</translation>
    </message>
    <message>
        <source>causes</source>
        <translation>causes</translation>
    </message>
    <message>
        <source>effects</source>
        <translation>effets</translation>
    </message>
    <message>
        <source>The last answer to the reading of the %1 cannot be kept: it closes the reading and carries more than the count of answers.</source>
        <translation>La dernière réponse à la lecture des %1 ne peut pas être conservée : elle clôt la lecture et porte plus que le nombre de réponses.</translation>
    </message>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: it holds %2 records at once (%3).</source>
        <translation>Une réponse à la lecture des %1 ne peut pas être conservée : elle contient %2 enregistrements à la fois (%3).</translation>
    </message>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: it holds no record.</source>
        <translation>Une réponse à la lecture des %1 ne peut pas être conservée : elle ne contient aucun enregistrement.</translation>
    </message>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: it gives one of the %2.</source>
        <translation>Une réponse à la lecture des %1 ne peut pas être conservée : elle donne un élément des %2.</translation>
    </message>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: it holds no record of them (%2).</source>
        <translation>Une réponse à la lecture des %1 ne peut pas être conservée : elle n&apos;en contient aucun enregistrement (%2).</translation>
    </message>
    <message>
        <source>The last answer to the reading of the %1 cannot be kept: it gives no count of the %2 answers sent.</source>
        <translation>La dernière réponse à la lecture des %1 ne peut pas être conservée : elle ne donne pas le nombre des %2 réponses envoyées.</translation>
    </message>
    <message>
        <source>The last answer to the reading of the %1 cannot be kept: its count of answers is no whole number.</source>
        <translation>La dernière réponse à la lecture des %1 ne peut pas être conservée : son nombre de réponses n&apos;est pas un nombre entier.</translation>
    </message>
    <message>
        <source>The last answer to the reading of the %1 cannot be kept: it counts %2 answers, and %3 were sent.</source>
        <translation>La dernière réponse à la lecture des %1 ne peut pas être conservée : elle compte %2 réponses, et %3 ont été envoyées.</translation>
    </message>
    <message>
        <source>An answer to the reading of the %1 cannot be kept: it comes after the answer that closes the reading.</source>
        <translation>Une réponse à la lecture des %1 ne peut pas être conservée : elle arrive après la réponse qui clôt la lecture.</translation>
    </message>
</context>
<context>
    <name>RuleRecords</name>
    <message>
        <source>it names two elements, a %1 and a %2</source>
        <translation>il nomme deux éléments, %1 et %2</translation>
    </message>
    <message>
        <source>its device is no loop and address of whole numbers</source>
        <translation>son dispositif n&apos;est pas une boucle et une adresse en nombres entiers</translation>
    </message>
    <message>
        <source>it names no element</source>
        <translation>il ne nomme aucun élément</translation>
    </message>
    <message>
        <source>it names no event</source>
        <translation>il ne nomme aucun événement</translation>
    </message>
</context>
<context>
    <name>ShownFields</name>
    <message>
        <source>its %1 is given twice</source>
        <translation>son %1 apparaît deux fois</translation>
    </message>
    <message>
        <source>maneuver</source>
        <translation>manœuvre</translation>
    </message>
    <message>
        <source>number of events</source>
        <translation>nombre d&apos;événements</translation>
    </message>
    <message>
        <source>event</source>
        <translation>événement</translation>
    </message>
    <message>
        <source>remote panel</source>
        <translation>centrale distante</translation>
    </message>
    <message>
        <source>flags word</source>
        <translation>mot d&apos;indicateurs</translation>
    </message>
    <message>
        <source>delay</source>
        <translation>délai</translation>
    </message>
    <message>
        <source>command</source>
        <translation>commande</translation>
    </message>
    <message>
        <source>description</source>
        <translation>description</translation>
    </message>
    <message>
        <source>type</source>
        <translation>type</translation>
    </message>
    <message>
        <source>device</source>
        <translation>dispositif</translation>
    </message>
    <message>
        <source>zone</source>
        <translation>zone</translation>
    </message>
    <message>
        <source>area</source>
        <translation>secteur</translation>
    </message>
    <message>
        <source>group</source>
        <translation>groupe</translation>
    </message>
    <message>
        <source>virtual module</source>
        <translation>module virtuel</translation>
    </message>
    <message>
        <source>loop</source>
        <translation>boucle</translation>
    </message>
    <message>
        <source>panel</source>
        <translation>centrale</translation>
    </message>
    <message>
        <source>its %1 %2 is not one of those an installation knows</source>
        <translation>son %1 %2 n&apos;est pas de ceux que connaît une installation</translation>
    </message>
    <message>
        <source>its %1 is no text</source>
        <translation>son %1 n&apos;est pas un texte</translation>
    </message>
    <message>
        <source>its %1 is no list of whole numbers</source>
        <translation>son %1 n&apos;est pas une liste de nombres entiers</translation>
    </message>
    <message>
        <source>its %1 is no whole number</source>
        <translation>son %1 n&apos;est pas un nombre entier</translation>
    </message>
    <message>
        <source>%1 %2 is outside %3 to %4</source>
        <translation>%1 %2 est hors de %3 à %4</translation>
    </message>
    <message>
        <source>its %1 is missing</source>
        <translation>son %1 manque</translation>
    </message>
    <message>
        <source>its %1 is no whole number from %2 to %3</source>
        <translation>son %1 n&apos;est pas un nombre entier de %2 à %3</translation>
    </message>
    <message>
        <source>device address</source>
        <translation>adresse de dispositif</translation>
    </message>
    <message>
        <source>member</source>
        <translation>membre</translation>
    </message>
    <message>
        <source>class</source>
        <translation>classe</translation>
    </message>
    <message>
        <source>composite type</source>
        <translation>type composite</translation>
    </message>
    <message>
        <source>device model</source>
        <translation>modèle de dispositif</translation>
    </message>
    <message>
        <source>auto-save setting</source>
        <translation>paramètre d&apos;enregistrement automatique</translation>
    </message>
</context>
<context>
    <name>EntityBuilder</name>
    <message>
        <source>The file holds no rule list.</source>
        <translation>Le fichier ne contient aucune liste de règles.</translation>
    </message>
    <message>
        <source>The file holds no element list.</source>
        <translation>Le fichier ne contient aucune liste d&apos;éléments.</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>its settings blocks are not readable</source>
        <translation>ses blocs de réglages ne sont pas lisibles</translation>
    </message>
    <message>
        <source>its settings blocks are not an object</source>
        <translation>ses blocs de réglages ne sont pas un objet</translation>
    </message>
    <message>
        <source>its settings block &quot;%1&quot; is not an object</source>
        <translation>son bloc de réglages &quot;%1&quot; n&apos;est pas un objet</translation>
    </message>
</context>
<context>
    <name>DocumentWay</name>
    <message>
        <source>The entry &quot;%1&quot; under &quot;%2&quot; of Panel %3</source>
        <translation>L&apos;entrée &quot;%1&quot; sous &quot;%2&quot; de la Centrale %3</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; of Panel %2</source>
        <translation>L&apos;entrée &quot;%1&quot; de la Centrale %2</translation>
    </message>
    <message>
        <source>The entry of Panel %1</source>
        <translation>L&apos;entrée de la Centrale %1</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot; under &quot;%2&quot;</source>
        <translation>L&apos;entrée &quot;%1&quot; sous &quot;%2&quot;</translation>
    </message>
    <message>
        <source>The entry &quot;%1&quot;</source>
        <translation>L&apos;entrée &quot;%1&quot;</translation>
    </message>
</context>
</TS>