<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>MemoryViewer</name>
    <message>
        <source>- Entities: (&lt;font color="%16"&gt;%1&lt;/font&gt;)&lt;br&gt;&amp;nbsp;&amp;nbsp;- Installation: %15&lt;br&gt;&amp;nbsp;&amp;nbsp;- Panels: %2&lt;br&gt;&amp;nbsp;&amp;nbsp;- Loops: %3&lt;br&gt;&amp;nbsp;&amp;nbsp;- Devices: %4&lt;br&gt;&amp;nbsp;&amp;nbsp;- Areas: %5&lt;br&gt;&amp;nbsp;&amp;nbsp;- Zones: %6&lt;br&gt;&amp;nbsp;&amp;nbsp;- Groups: %7&lt;br&gt;&amp;nbsp;&amp;nbsp;- VMs: %8&lt;br&gt;                              - Event/action:&lt;br&gt;&amp;nbsp;&amp;nbsp;- Maneuvers: %9(&lt;font color="%17"&gt;%10&lt;/font&gt;)&lt;br&gt;&amp;nbsp;&amp;nbsp;- Causes: %11(&lt;font color="%18"&gt;%12&lt;/font&gt;)&lt;br&gt;&amp;nbsp;&amp;nbsp;- Effects: %13(&lt;font color="%19"&gt;%14&lt;/font&gt;)&lt;br&gt;                              - Commands: %20</source>
        <translation>- Entidades: (&lt;font color="%16"&gt;%1&lt;/font&gt;)&lt;br&gt;&amp;nbsp;&amp;nbsp;- Instalación: %15&lt;br&gt;&amp;nbsp;&amp;nbsp;- Centrales: %2&lt;br&gt;&amp;nbsp;&amp;nbsp;- Lazos: %3&lt;br&gt;&amp;nbsp;&amp;nbsp;- Equipos: %4&lt;br&gt;&amp;nbsp;&amp;nbsp;- Áreas: %5&lt;br&gt;&amp;nbsp;&amp;nbsp;- Zonas: %6&lt;br&gt;&amp;nbsp;&amp;nbsp;- Grupos: %7&lt;br&gt;&amp;nbsp;&amp;nbsp;- MVs: %8&lt;br&gt;                              - Evento/acción:&lt;br&gt;&amp;nbsp;&amp;nbsp;- Maniobras: %9(&lt;font color="%17"&gt;%10&lt;/font&gt;)&lt;br&gt;&amp;nbsp;&amp;nbsp;- Causas: %11(&lt;font color="%18"&gt;%12&lt;/font&gt;)&lt;br&gt;&amp;nbsp;&amp;nbsp;- Efectos: %13(&lt;font color="%19"&gt;%14&lt;/font&gt;)&lt;br&gt;                              - Comandos: %20</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Memoria</translation>
    </message>
</context>
<context>
    <name>PanelConnection</name>
    <message>
        <source>Error loading file (%1)</source>
        <translation>Error al cargar el archivo (%1)</translation>
    </message>
    <message>
        <source>Error saving file</source>
        <translation>Error al guardar el archivo</translation>
    </message>
    <message>
        <source>Error generating template</source>
        <translation>Error al generar la plantilla</translation>
    </message>
    <message>
        <source>Invalid flash address</source>
        <translation>Dirección de flash no válida</translation>
    </message>
    <message>
        <source>Write %1 to the panel's flash memory from address 0x%2?</source>
        <translation>¿Escribir %1 en la memoria flash de la central desde la dirección 0x%2?</translation>
    </message>
    <message>
        <source>
The panel is reset afterwards.</source>
        <translation>
La central se reinicia después.</translation>
    </message>
    <message>
        <source>Flash upload</source>
        <translation>Carga de flash</translation>
    </message>
    <message>
        <source>Flash error: %1</source>
        <translation>Error de flash: %1</translation>
    </message>
    <message>
        <source>Error (%1): %2</source>
        <translation>Error (%1): %2</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Conexión</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>Panel configuration</source>
        <translation>Configuración de la central</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Cargar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Generar</translation>
    </message>
    <message>
        <source>loops</source>
        <translation>lazos</translation>
    </message>
    <message>
        <source>Panel
configuration</source>
        <translation>Configuración
de la central</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>addr(hex)</source>
        <translation>dir(hex)</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Bin file (*.*)</source>
        <translation>Archivo binario (*.*)</translation>
    </message>
    <message>
        <source>Select binary file</source>
        <translation>Seleccione el archivo binario</translation>
    </message>
    <message>
        <source>Frame to send</source>
        <translation>Trama a enviar</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <source>silent</source>
        <translation>silencioso</translation>
    </message>
    <message>
        <source>flush</source>
        <translation>vaciar</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Frame received</source>
        <translation>Trama recibida</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Registros</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Looking for ports...</source>
        <translation>Buscando puertos...</translation>
    </message>
    <message>
        <source>Invalid address</source>
        <translation>Dirección no válida</translation>
    </message>
</context>
<context>
    <name>PanelConnectionBridge</name>
    <message>
        <source>Panel transfer</source>
        <translation>Transferencia con la central</translation>
    </message>
    <message>
        <source>Edit panel connection</source>
        <translation>Editar conexión de la central</translation>
    </message>
    <message>
        <source>Panel transfer (%1)</source>
        <translation>Transferencia con la central (%1)</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Conectando...</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Descargando...</translation>
    </message>
    <message>
        <source>Uploading...</source>
        <translation>Enviando...</translation>
    </message>
    <message>
        <source>Error downloading: %1</source>
        <translation>Error al descargar: %1</translation>
    </message>
    <message>
        <source>Error uploading: %1</source>
        <translation>Error al enviar: %1</translation>
    </message>
    <message>
        <source>Error: disconnected</source>
        <translation>Error: desconectado</translation>
    </message>
    <message>
        <source>Download completed</source>
        <translation>Descarga completada</translation>
    </message>
    <message>
        <source>Upload completed</source>
        <translation>Envío completado</translation>
    </message>
    <message>
        <source>Access not granted. Enter the correct password</source>
        <translation>Acceso denegado. Introduzca la contraseña correcta</translation>
    </message>
    <message>
        <source>Error: the panel at %1 could not be reached</source>
        <translation>Error: no se pudo conectar con la central en %1</translation>
    </message>
    <message>
        <source>Error: the panel at %1, port %2, could not be reached</source>
        <translation>Error: no se pudo conectar con la central en %1, puerto %2</translation>
    </message>
</context>
<context>
    <name>PanelConnectionStatus</name>
    <message>
        <source>Close (%1)</source>
        <translation>Cerrar (%1)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>PanelTest</name>
    <message>
        <source>Select test script</source>
        <translation>Seleccione el guion de prueba</translation>
    </message>
    <message>
        <source>Test file (*.ktt)</source>
        <translation>Archivo de prueba (*.ktt)</translation>
    </message>
    <message>
        <source>Select log file</source>
        <translation>Seleccione el archivo de registro</translation>
    </message>
    <message>
        <source>Test log file (*.ktl)</source>
        <translation>Registro de prueba (*.ktl)</translation>
    </message>
    <message>
        <source>port</source>
        <translation>puerto</translation>
    </message>
    <message>
        <source>timeout</source>
        <translation>tiempo de espera</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Cargar</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Save result</source>
        <translation>Guardar resultado</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Conexión</translation>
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
        <translation>Nube</translation>
    </message>
    <message>
        <source>Web Socket</source>
        <translation>Web Socket</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>Virtual</translation>
    </message>
    <message>
        <source>url</source>
        <translation>url</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>Frame to test</source>
        <translation>Trama de prueba</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>Clear send</source>
        <translation>Borrar al enviar</translation>
    </message>
    <message>
        <source>Run test</source>
        <translation>Ejecutar prueba</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Stop on error</source>
        <translation>Detener si hay error</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Processing result</source>
        <translation>Resultado del proceso</translation>
    </message>
    <message>
        <source>timestamp</source>
        <translation>marca de tiempo</translation>
    </message>
    <message>
        <source>verbose</source>
        <translation>detallado</translation>
    </message>
    <message>
        <source>colorize</source>
        <translation>colorear</translation>
    </message>
    <message>
        <source>show silent</source>
        <translation>mostrar silenciosas</translation>
    </message>
    <message>
        <source>Copy to
clipboard</source>
        <translation>Copiar al
portapapeles</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>Cannot open %1</source>
        <translation>No se puede abrir %1</translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>No se puede escribir %1</translation>
    </message>
</context>
<context>
    <name>TestView</name>
    <message>
        <source>first item</source>
        <translation>primer elemento</translation>
    </message>
    <message>
        <source>second item</source>
        <translation>segundo elemento</translation>
    </message>
    <message>
        <source>thirth item</source>
        <translation>tercer elemento</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Apagado</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Encendido</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Central</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Lazo</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Equipo</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Oculto</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Área</translation>
    </message>
    <message>
        <source>Device blablabla</source>
        <translation>Equipo blablabla</translation>
    </message>
</context>
</TS>