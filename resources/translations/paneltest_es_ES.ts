<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>PanelTestMgr</name>
    <message>
        <source>Error opening port</source>
        <translation>Error al abrir el puerto</translation>
    </message>
    <message>
        <source>Error sending data</source>
        <translation>Error al enviar datos</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Desconectado</translation>
    </message>
    <message>
        <source>Bad JSON format or wrong sequence number</source>
        <translation>Formato JSON incorrecto o número de secuencia erróneo</translation>
    </message>
    <message>
        <source>Unknown error code: %1</source>
        <translation>Código de error desconocido: %1</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Correcto</translation>
    </message>
    <message>
        <source>Comment line</source>
        <translation>Línea de comentario</translation>
    </message>
    <message>
        <source>No connection</source>
        <translation>Sin conexión</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Tiempo agotado</translation>
    </message>
    <message>
        <source>Already started</source>
        <translation>Ya iniciada</translation>
    </message>
    <message>
        <source>Wrong answer</source>
        <translation>Respuesta incorrecta</translation>
    </message>
    <message>
        <source>Wrong request</source>
        <translation>Petición incorrecta</translation>
    </message>
    <message>
        <source>Invalid test line</source>
        <translation>Línea de prueba no válida</translation>
    </message>
    <message>
        <source>Command sent</source>
        <translation>Comando enviado</translation>
    </message>
    <message>
        <source>Silent sent</source>
        <translation>Envío silencioso</translation>
    </message>
    <message>
        <source>Test cancelled</source>
        <translation>Prueba cancelada</translation>
    </message>
    <message>
        <source>Unknown result: %1</source>
        <translation>Resultado desconocido: %1</translation>
    </message>
</context>
</TS>
