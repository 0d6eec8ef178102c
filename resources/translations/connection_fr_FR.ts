<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>PanelConnectionMgr</name>
    <message>
        <source>The panel reports %1 loops; a panel has 0 to %2 loops.</source>
        <translation>La centrale indique %1 boucles ; une centrale a de 0 à %2 boucles.</translation>
    </message>
    <message>
        <source>The panel reports its software version as %1, which is no version text.</source>
        <translation>La centrale indique comme version logicielle %1, qui n&apos;est pas un texte de version.</translation>
    </message>
    <message>
        <source>there is no facility to upload: open or create one first.</source>
        <translation>aucune installation à envoyer : ouvrez-en ou créez-en une d&apos;abord.</translation>
    </message>
    <message>
        <source>the facility holds several panels, and an upload carries the configuration of one panel; nothing was sent.</source>
        <translation>l&apos;installation comporte plusieurs centrales et un envoi porte la configuration d&apos;une seule centrale ; rien n&apos;a été envoyé.</translation>
    </message>
    <message>
        <source>No panel was found on a USB port: connect the panel&apos;s USB cable, or choose another connection.</source>
        <translation>Aucune centrale n&apos;a été trouvée sur un port USB : branchez le câble USB de la centrale ou choisissez une autre connexion.</translation>
    </message>
    <message>
        <source>The upload stopped part way: the panel now holds an incomplete configuration and needs a new upload.</source>
        <translation>L&apos;envoi s&apos;est arrêté en cours de route : la centrale contient maintenant une configuration incomplète et doit recevoir un nouvel envoi.</translation>
    </message>
    <message>
        <source>the file does not fit in the flash address range</source>
        <translation>le fichier dépasse la plage d&apos;adresses de la mémoire flash</translation>
    </message>
    <message>
        <source>the file is larger than the panel&apos;s flash (%1 MiB at most)</source>
        <translation>le fichier est plus grand que la mémoire flash de la centrale (%1 Mio au plus)</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>le fichier est vide</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>le fichier ne peut pas être lu</translation>
    </message>
    <message>
        <source>the panel&apos;s answer does not match the request</source>
        <translation>la réponse de la centrale ne correspond pas à la demande</translation>
    </message>
    <message>
        <source>error opening port</source>
        <translation>erreur à l'ouverture du port</translation>
    </message>
    <message>
        <source>error sending data</source>
        <translation>erreur à l'envoi des données</translation>
    </message>
    <message>
        <source>access not granted</source>
        <translation>accès refusé</translation>
    </message>
    <message>
        <source>already connected</source>
        <translation>déjà connecté</translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation>déconnecté</translation>
    </message>
    <message>
        <source>wrong answer format, sequence number or expected answer</source>
        <translation>format de réponse, numéro de séquence ou réponse attendue incorrects</translation>
    </message>
    <message>
        <source>Unknown error code: %1</source>
        <translation>Code d'erreur inconnu : %1</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>no connection</source>
        <translation>pas de connexion</translation>
    </message>
    <message>
        <source>time out</source>
        <translation>délai dépassé</translation>
    </message>
    <message>
        <source>already started</source>
        <translation>déjà démarré</translation>
    </message>
    <message>
        <source>incompatible version.
You can skip this error by configuring the &apos;ignore SW control&apos; in settings &gt; connections</source>
        <translation>version incompatible.
Vous pouvez ignorer cette erreur en activant « ignorer le contrôle du logiciel » dans paramètres &gt; connexions</translation>
    </message>
    <message>
        <source>some commands were refused by the panel</source>
        <translation>la centrale a refusé certaines commandes</translation>
    </message>
    <message>
        <source>unknown result code: %1</source>
        <translation>code de résultat inconnu : %1</translation>
    </message>
    <message>
        <source>Panel 1</source>
        <translation>Centrale 1</translation>
    </message>
    <message>
        <source>a group or a rule names an element of a panel other than the one uploaded, and the panel would take it as its own; nothing was sent.</source>
        <translation>un groupe ou une règle désigne un élément d&apos;une centrale autre que celle envoyée, et la centrale le prendrait pour le sien ; rien n&apos;a été envoyé.</translation>
    </message>
    <message>
        <source>the panel&apos;s configuration holds what an installation cannot keep.</source>
        <translation>la configuration de la centrale contient ce qu&apos;une installation ne peut pas conserver.</translation>
    </message>
    <message>
        <source>The installation was not changed.</source>
        <translation>L&apos;installation n&apos;a pas été modifiée.</translation>
    </message>
    <message>
        <source>devices lie on loops the panel does not have; none of the configuration was sent.</source>
        <translation>des appareils se trouvent sur des boucles que la centrale n&apos;a pas ; rien de la configuration n&apos;a été envoyé.</translation>
    </message>
    <message>
        <source>a rule names an element the installation does not hold or a loop the panel does not have, and the panel would take it as one of its own; nothing was sent.</source>
        <translation>une règle désigne un élément que l&apos;installation ne contient pas ou une boucle que la centrale n&apos;a pas, et la centrale le prendrait pour l&apos;un des siens ; rien n&apos;a été envoyé.</translation>
    </message>
    <message>
        <source>Loop %1</source>
        <translation>Boucle %1</translation>
    </message>
    <message>
        <source>The installation has devices on %1, which the panel does not have (number of loops the panel reports: %2).</source>
        <translation>L&apos;installation a des appareils sur %1, que la centrale n&apos;a pas (nombre de boucles indiqué par la centrale : %2).</translation>
    </message>
    <message>
        <source>A rule names an element of another panel: %1.</source>
        <translation>Une règle désigne un élément d&apos;une autre centrale : %1.</translation>
    </message>
    <message>
        <source>A rule names an element the installation does not hold, or none: %1.</source>
        <translation>Une règle désigne un élément que l&apos;installation ne contient pas, ou aucun : %1.</translation>
    </message>
    <message>
        <source>%1 rules name an element of another panel: %2.</source>
        <translation>%1 règles désignent un élément d&apos;une autre centrale : %2.</translation>
    </message>
    <message>
        <source>%1 rules name an element the installation does not hold, or none: %2.</source>
        <translation>%1 règles désignent un élément que l&apos;installation ne contient pas, ou aucun : %2.</translation>
    </message>
    <message>
        <source>%1; and %2 more</source>
        <translation>%1 ; et %2 de plus</translation>
    </message>
    <message>
        <source>The installation cannot be uploaded as it is.</source>
        <translation>L&apos;installation ne peut pas être envoyée telle quelle.</translation>
    </message>
    <message>
        <source>A rule names a loop the panel does not have (number of loops the panel reports: %1): %2.</source>
        <translation>Une règle désigne une boucle que la centrale n&apos;a pas (nombre de boucles indiqué par la centrale : %1) : %2.</translation>
    </message>
    <message>
        <source>%1 rules name a loop the panel does not have (number of loops the panel reports: %2): %3.</source>
        <translation>%1 règles désignent une boucle que la centrale n&apos;a pas (nombre de boucles indiqué par la centrale : %2) : %3.</translation>
    </message>
    <message>
        <source>A rule names a loop past the number of loops stored for the panel (%1), which is checked against the panel&apos;s own once it is connected: %2.</source>
        <translation>Une règle désigne une boucle au-delà du nombre de boucles enregistré pour la centrale (%1), qui est vérifié avec celui de la centrale une fois connectée : %2.</translation>
    </message>
    <message>
        <source>%1 rules name a loop past the number of loops stored for the panel (%2), which is checked against the panel&apos;s own once it is connected: %3.</source>
        <translation>%1 règles désignent une boucle au-delà du nombre de boucles enregistré pour la centrale (%2), qui est vérifié avec celui de la centrale une fois connectée : %3.</translation>
    </message>
    <message>
        <source>No number of loops is stored for the panel: the loops the rules name are checked once it is connected.</source>
        <translation>Aucun nombre de boucles n&apos;est enregistré pour la centrale : les boucles que désignent les règles sont vérifiées une fois connectée.</translation>
    </message>
</context>
</TS>
