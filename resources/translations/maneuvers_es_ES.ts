<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="es_ES">
<context>
    <name>CauseEditor</name>
    <message>
        <source>Enter a number of events from 1 to %1.</source>
        <translation>Introduzca un número de eventos de 1 a %1.</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Evento</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Logic</source>
        <translation>Lógica</translation>
    </message>
    <message>
        <source>Not</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Number events</source>
        <translation>Número de eventos</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>En bruto</translation>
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
        <translation>Destino</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Delay (s)</source>
        <translation>Retardo (s)</translation>
    </message>
    <message>
        <source>Advanced activation</source>
        <translation>Activación avanzada</translation>
    </message>
    <message>
        <source>Generic</source>
        <translation>Genérica</translation>
    </message>
    <message>
        <source>Sounders</source>
        <translation>Sirenas</translation>
    </message>
    <message>
        <source>Sounder settings</source>
        <translation>Ajustes de sirena</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Tono</translation>
    </message>
    <message>
        <source>Tone %1</source>
        <translation>Tono %1</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Apagado</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Bajo</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Destello</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Lento</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Rápido</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>En bruto</translation>
    </message>
    <message>
        <source>Enter a delay from 0 to %1 seconds.</source>
        <translation>Introduzca un retardo de 0 a %1 segundos.</translation>
    </message>
    <message>
        <source>Activation %1</source>
        <translation>Activación %1</translation>
    </message>
</context>
<context>
    <name>IncidentViewer</name>
    <message>
        <source>&lt;font color='orange'&gt;Attention!&lt;/font&gt;</source>
        <translation>&lt;font color='orange'&gt;¡Atención!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Are you sure you want to remove selected incident(s)?</source>
        <translation>¿Seguro que desea eliminar las incidencias seleccionadas?</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Not</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Sub-type</source>
        <translation>Subtipo</translation>
    </message>
    <message>
        <source>Delay (s)</source>
        <translation>Retardo (s)</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Habilitada</translation>
    </message>
    <message>
        <source>Delay timer</source>
        <translation>Temporizador</translation>
    </message>
    <message>
        <source>Select or drag &amp; drop items from the left window</source>
        <translation>Seleccione o arrastre elementos desde la ventana izquierda</translation>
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
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Enter maneuver description</source>
        <translation>Introduzca la descripción de la maniobra</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>deshabilitada</translation>
    </message>
    <message>
        <source>enabled</source>
        <translation>habilitada</translation>
    </message>
    <message>
        <source>Logic</source>
        <translation>Lógica</translation>
    </message>
    <message>
        <source>or</source>
        <translation>o</translation>
    </message>
    <message>
        <source>and</source>
        <translation>y</translation>
    </message>
    <message>
        <source>Raw</source>
        <translation>En bruto</translation>
    </message>
</context>
<context>
    <name>ManeuverEditor</name>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Deseleccionar</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleccionar todo</translation>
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
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Panel: %1</source>
        <translation>Central: %1</translation>
    </message>
    <message>
        <source>ID: %1</source>
        <translation>ID: %1</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>or</source>
        <translation>o</translation>
    </message>
    <message>
        <source>and</source>
        <translation>y</translation>
    </message>
    <message>
        <source>enabled</source>
        <translation>habilitada</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>deshabilitada</translation>
    </message>
</context>
<context>
    <name>ManeuverRuleList</name>
    <message>
        <source>ID: %1</source>
        <translation>ID: %1</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>:%1 %2 %3 %4</source>
        <translation>:%1 %2 %3 %4</translation>
    </message>
    <message>
        <source>; number events: %1</source>
        <translation>; número de eventos: %1</translation>
    </message>
    <message>
        <source>:%1 %2</source>
        <translation>:%1 %2</translation>
    </message>
    <message>
        <source>with %1 seconds delay</source>
        <translation>con %1 segundos de retardo</translation>
    </message>
</context>
<context>
    <name>ManeuverSimulator</name>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Deseleccionar</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleccionar todo</translation>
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
        <translation>&lt;font color='red'&gt;¡Error!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Could not create maneuver or append cause(s)/effect(s)</source>
        <translation>No se pudo crear la maniobra o añadir causas/efectos</translation>
    </message>
    <message>
        <source>Error (%1): %2</source>
        <translation>Error (%1): %2</translation>
    </message>
    <message>
        <source>&lt;font color='orange'&gt;Attention!&lt;/font&gt;</source>
        <translation>&lt;font color='orange'&gt;¡Atención!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Are you sure you want to remove ALL these items:
  - Maneuvers: %1 (with their causes/effects)
  - Causes:%2
  - Effects:%3</source>
        <translation>¿Seguro que desea eliminar TODOS estos elementos?
  - Maniobras: %1 (con sus causas/efectos)
  - Causas:%2
  - Efectos:%3</translation>
    </message>
    <message>
        <source>Edit maneuver</source>
        <translation>Editar maniobra</translation>
    </message>
    <message>
        <source>Edit cause</source>
        <translation>Editar causa</translation>
    </message>
    <message>
        <source>Edit effect</source>
        <translation>Editar efecto</translation>
    </message>
    <message>
        <source>Clear filters</source>
        <translation>Borrar filtros</translation>
    </message>
    <message>
        <source>Cause/effect filter type:</source>
        <translation>Tipo de filtro causa/efecto:</translation>
    </message>
    <message>
        <source>or</source>
        <translation>o</translation>
    </message>
    <message>
        <source>and</source>
        <translation>y</translation>
    </message>
    <message>
        <source>DROP ITEMS FROM THE SELECTION VIEWS ABOVE</source>
        <translation>SUELTE ELEMENTOS DE LAS VISTAS DE SELECCIÓN DE ARRIBA</translation>
    </message>
    <message>
        <source>NO MANEUVERS TO DISPLAY</source>
        <translation>NO HAY MANIOBRAS QUE MOSTRAR</translation>
    </message>
    <message>
        <source>The changes were not saved</source>
        <translation>Los cambios no se han guardado</translation>
    </message>
</context>
<context>
    <name>ManeuverViewerHeader</name>
    <message>
        <source>Maneuvers: %1</source>
        <translation>Maniobras: %1</translation>
    </message>
    <message>
        <source>Maneuvers: %2 of %1</source>
        <translation>Maniobras: %2 de %1</translation>
    </message>
    <message>
        <source>Causes: %1</source>
        <translation>Causas: %1</translation>
    </message>
    <message>
        <source>Effects: %1</source>
        <translation>Efectos: %1</translation>
    </message>
    <message>
        <source>Remove empty maneuvers</source>
        <translation>Eliminar maniobras vacías</translation>
    </message>
</context>
<context>
    <name>SimulationLogs</name>
    <message>
        <source>%1 %4 activated from %3 in Maneuver %2; delayed: %5</source>
        <translation>%1 %4 activado desde %3 en la maniobra %2; retardo: %5</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copiar al portapapeles</translation>
    </message>
    <message>
        <source>Real time</source>
        <translation>Tiempo real</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Timestamp</source>
        <translation>Marca de tiempo</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
</context>
</TS>