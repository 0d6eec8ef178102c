<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>PanelConnectionMgr</name>
    <message>
        <source>The panel reports %1 loops; a panel has 0 to %2 loops.</source>
        <translation>La central indica %1 lazos; una central tiene de 0 a %2 lazos.</translation>
    </message>
    <message>
        <source>The panel reports its software version as %1, which is no version text.</source>
        <translation>La central indica como versión de software %1, que no es un texto de versión.</translation>
    </message>
    <message>
        <source>there is no facility to upload: open or create one first.</source>
        <translation>no hay ninguna instalación que enviar: abra o cree una primero.</translation>
    </message>
    <message>
        <source>the facility holds several panels, and an upload carries the configuration of one panel; nothing was sent.</source>
        <translation>la instalación tiene varias centrales y un envío lleva la configuración de una sola central; no se ha enviado nada.</translation>
    </message>
    <message>
        <source>No panel was found on a USB port: connect the panel&apos;s USB cable, or choose another connection.</source>
        <translation>No se ha encontrado ninguna central en un puerto USB: conecte el cable USB de la central o elija otra conexión.</translation>
    </message>
    <message>
        <source>The upload stopped part way: the panel now holds an incomplete configuration and needs a new upload.</source>
        <translation>El envío se ha interrumpido a medias: la central tiene ahora una configuración incompleta y necesita un nuevo envío.</translation>
    </message>
    <message>
        <source>the file does not fit in the flash address range</source>
        <translation>el archivo no cabe en el rango de direcciones de la memoria flash</translation>
    </message>
    <message>
        <source>the file is larger than the panel&apos;s flash (%1 MiB at most)</source>
        <translation>el archivo es mayor que la memoria flash de la central (%1 MiB como máximo)</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>el archivo está vacío</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>no se puede leer el archivo</translation>
    </message>
    <message>
        <source>the panel&apos;s answer does not match the request</source>
        <translation>la respuesta de la central no corresponde a la petición</translation>
    </message>
    <message>
        <source>error opening port</source>
        <translation>error al abrir el puerto</translation>
    </message>
    <message>
        <source>error sending data</source>
        <translation>error al enviar datos</translation>
    </message>
    <message>
        <source>access not granted</source>
        <translation>acceso no concedido</translation>
    </message>
    <message>
        <source>already connected</source>
        <translation>ya conectado</translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation>desconectado</translation>
    </message>
    <message>
        <source>wrong answer format, sequence number or expected answer</source>
        <translation>formato de respuesta, número de secuencia o respuesta esperada incorrectos</translation>
    </message>
    <message>
        <source>Unknown error code: %1</source>
        <translation>Código de error desconocido: %1</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>correcto</translation>
    </message>
    <message>
        <source>no connection</source>
        <translation>sin conexión</translation>
    </message>
    <message>
        <source>time out</source>
        <translation>tiempo agotado</translation>
    </message>
    <message>
        <source>already started</source>
        <translation>ya iniciado</translation>
    </message>
    <message>
        <source>incompatible version.
You can skip this error by configuring the &apos;ignore SW control&apos; in settings &gt; connections</source>
        <translation>versión incompatible.
Puede omitir este error configurando 'ignorar control de SW' en ajustes &gt; conexiones</translation>
    </message>
    <message>
        <source>some commands were refused by the panel</source>
        <translation>la central rechazó algunos comandos</translation>
    </message>
    <message>
        <source>unknown result code: %1</source>
        <translation>código de resultado desconocido: %1</translation>
    </message>
    <message>
        <source>Panel 1</source>
        <translation>Central 1</translation>
    </message>
    <message>
        <source>a group or a rule names an element of a panel other than the one uploaded, and the panel would take it as its own; nothing was sent.</source>
        <translation>un grupo o una regla nombra un elemento de una central distinta de la que se envía, y la central lo tomaría como propio; no se ha enviado nada.</translation>
    </message>
    <message>
        <source>the panel&apos;s configuration holds what an installation cannot keep.</source>
        <translation>la configuración de la central contiene lo que una instalación no puede guardar.</translation>
    </message>
    <message>
        <source>The installation was not changed.</source>
        <translation>La instalación no se ha modificado.</translation>
    </message>
    <message>
        <source>devices lie on loops the panel does not have; none of the configuration was sent.</source>
        <translation>hay dispositivos en lazos que la central no tiene; no se ha enviado nada de la configuración.</translation>
    </message>
    <message>
        <source>a rule names an element the installation does not hold or a loop the panel does not have, and the panel would take it as one of its own; nothing was sent.</source>
        <translation>una regla nombra un elemento que la instalación no tiene o un lazo que la central no tiene, y la central lo tomaría como uno propio; no se ha enviado nada.</translation>
    </message>
    <message>
        <source>Loop %1</source>
        <translation>Lazo %1</translation>
    </message>
    <message>
        <source>The installation has devices on %1, which the panel does not have (number of loops the panel reports: %2).</source>
        <translation>La instalación tiene dispositivos en %1, que la central no tiene (número de lazos que indica la central: %2).</translation>
    </message>
    <message>
        <source>A rule names an element of another panel: %1.</source>
        <translation>Una regla nombra un elemento de otra central: %1.</translation>
    </message>
    <message>
        <source>A rule names an element the installation does not hold, or none: %1.</source>
        <translation>Una regla nombra un elemento que la instalación no tiene, o ninguno: %1.</translation>
    </message>
    <message>
        <source>%1 rules name an element of another panel: %2.</source>
        <translation>%1 reglas nombran un elemento de otra central: %2.</translation>
    </message>
    <message>
        <source>%1 rules name an element the installation does not hold, or none: %2.</source>
        <translation>%1 reglas nombran un elemento que la instalación no tiene, o ninguno: %2.</translation>
    </message>
    <message>
        <source>%1; and %2 more</source>
        <translation>%1; y %2 más</translation>
    </message>
    <message>
        <source>The installation cannot be uploaded as it is.</source>
        <translation>La instalación no se puede enviar tal como está.</translation>
    </message>
    <message>
        <source>A rule names a loop the panel does not have (number of loops the panel reports: %1): %2.</source>
        <translation>Una regla nombra un lazo que la central no tiene (número de lazos que indica la central: %1): %2.</translation>
    </message>
    <message>
        <source>%1 rules name a loop the panel does not have (number of loops the panel reports: %2): %3.</source>
        <translation>%1 reglas nombran un lazo que la central no tiene (número de lazos que indica la central: %2): %3.</translation>
    </message>
    <message>
        <source>A rule names a loop past the number of loops stored for the panel (%1), which is checked against the panel&apos;s own once it is connected: %2.</source>
        <translation>Una regla nombra un lazo por encima del número de lazos guardado para la central (%1), que se comprueba con el de la propia central una vez conectada: %2.</translation>
    </message>
    <message>
        <source>%1 rules name a loop past the number of loops stored for the panel (%2), which is checked against the panel&apos;s own once it is connected: %3.</source>
        <translation>%1 reglas nombran un lazo por encima del número de lazos guardado para la central (%2), que se comprueba con el de la propia central una vez conectada: %3.</translation>
    </message>
    <message>
        <source>No number of loops is stored for the panel: the loops the rules name are checked once it is connected.</source>
        <translation>No hay ningún número de lazos guardado para la central: los lazos que nombran las reglas se comprueban una vez conectada.</translation>
    </message>
</context>
</TS>
