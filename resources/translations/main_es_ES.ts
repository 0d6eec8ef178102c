<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>FacilityActions</name>
    <message>
        <source>The facility file was opened.</source>
        <translation>El archivo de la instalación se abrió.</translation>
    </message>
    <message>
        <source>Rules removed because the element they name is not in the workbook: %1</source>
        <translation>Reglas quitadas porque el elemento que nombran no está en el libro: %1</translation>
    </message>
    <message>
        <source>&lt;font color='red'&gt;Error!&lt;/font&gt;</source>
        <translation>&lt;font color='red'&gt;¡Error!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font color='blue'&gt;Information&lt;/font&gt;</source>
        <translation>&lt;font color='blue'&gt;Información&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Do you want to save file?</source>
        <translation>¿Desea guardar el archivo?</translation>
    </message>
    <message>
        <source>The facility file could not be opened.</source>
        <translation>No se pudo abrir el archivo de la instalación.</translation>
    </message>
    <message>
        <source>Saving...</source>
        <translation>Guardando...</translation>
    </message>
    <message>
        <source>The facility file could not be saved.</source>
        <translation>No se pudo guardar el archivo de la instalación.</translation>
    </message>
    <message>
        <source>&lt;font color='orange'&gt;Attention!&lt;/font&gt;</source>
        <translation>&lt;font color='orange'&gt;¡Atención!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font&gt;Are you sure you want to delete facility&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;?&lt;/font&gt;</source>
        <translation>&lt;font&gt;¿Seguro que desea borrar la instalación&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;?&lt;/font&gt;</translation>
    </message>
    <message>
        <source>The facility file could not be deleted.</source>
        <translation>No se pudo borrar el archivo de la instalación.</translation>
    </message>
    <message>
        <source>Excel file (*.xlsx)</source>
        <translation>Archivo Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>Select excel file to import</source>
        <translation>Seleccione el archivo Excel a importar</translation>
    </message>
    <message>
        <source>The workbook could not be imported.</source>
        <translation>No se pudo importar el libro.</translation>
    </message>
    <message>
        <source>Workbook imported</source>
        <translation>Libro importado</translation>
    </message>
    <message>
        <source>Rows that could not be read and were left out: %1</source>
        <translation>Filas que no se pudieron leer y se omitieron: %1</translation>
    </message>
    <message>
        <source>Rows left out because they repeat an element of an earlier row: %1</source>
        <translation>Filas omitidas porque repiten un elemento de una fila anterior: %1</translation>
    </message>
    <message>
        <source>PDF file (*.pdf)</source>
        <translation>Archivo PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Select PDF file to export</source>
        <translation>Seleccione el archivo PDF a exportar</translation>
    </message>
    <message>
        <source>Select excel file to export</source>
        <translation>Seleccione el archivo Excel a exportar</translation>
    </message>
    <message>
        <source>The report could not be exported.</source>
        <translation>No se pudo exportar el informe.</translation>
    </message>
    <message>
        <source>The workbook could not be exported.</source>
        <translation>No se pudo exportar el libro.</translation>
    </message>
    <message>
        <source>The facility file was opened with changes.</source>
        <translation>El archivo de la instalación se abrió con cambios.</translation>
    </message>
    <message>
        <source>Maneuvers that could not be read and were left out, with their causes and effects: %1</source>
        <translation>Maniobras que no se pudieron leer y se omitieron, con sus causas y efectos: %1</translation>
    </message>
    <message>
        <source>Cause and effect blocks left out: %1</source>
        <translation>Bloques de causa y efecto omitidos: %1</translation>
    </message>
    <message>
        <source>Group memberships left out: %1</source>
        <translation>Pertenencias a grupos omitidas: %1</translation>
    </message>
    <message>
        <source>Maneuvers kept with no cause and no effect: %1</source>
        <translation>Maniobras conservadas sin causa ni efecto: %1</translation>
    </message>
    <message>
        <source>New elements, which the open installation did not hold, given a new element&apos;s values: %1</source>
        <translation>Elementos nuevos, que la instalación abierta no contenía, con los valores de uno nuevo: %1</translation>
    </message>
    <message>
        <source>Maneuvers and rules given a new one&apos;s values as a hidden cell was empty: %1</source>
        <translation>Maniobras y reglas que tomaron los valores de una nueva al estar vacía una celda oculta: %1</translation>
    </message>
    <message>
        <source>Devices whose changed Type gave them a new device&apos;s values: %1</source>
        <translation>Dispositivos que tomaron los valores de uno nuevo al cambiar su Tipo: %1</translation>
    </message>
    <message>
        <source>Zones, areas and groups kept for the elements that name them, with no row of their own: %1</source>
        <translation>Zonas, áreas y grupos conservados por los elementos que los nombran, sin fila propia: %1</translation>
    </message>
    <message>
        <source>Cells holding text the import does not use, which it ignored: %1</source>
        <translation>Celdas con un texto que la importación no usa, que se ignoró: %1</translation>
    </message>
</context>
<context>
    <name>FacilityNameDialog</name>
    <message>
        <source>Facility name</source>
        <translation>Nombre de la instalación</translation>
    </message>
    <message>
        <source>Enter facility name</source>
        <translation>Introduzca el nombre de la instalación</translation>
    </message>
    <message>
        <source>Name and extension, such as Hospital.ktc</source>
        <translation>Nombre y extensión, p. ej. Hospital.ktc</translation>
    </message>
</context>
<context>
    <name>SideMenu</name>
    <message>
        <source>Installation</source>
        <translation>Instalación</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Menú principal</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Abrir...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Guardar como...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Import XLSX</source>
        <translation>Importar XLSX</translation>
    </message>
    <message>
        <source>Import/export</source>
        <translation>Importar/exportar</translation>
    </message>
    <message>
        <source>Export XLSX</source>
        <translation>Exportar XLSX</translation>
    </message>
    <message>
        <source>Export PDF</source>
        <translation>Exportar PDF</translation>
    </message>
    <message>
        <source>Extra menu</source>
        <translation>Menú adicional</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Panel connection</source>
        <translation>Conexión con la central</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Desarrollador</translation>
    </message>
    <message>
        <source>Panel test</source>
        <translation>Prueba de la central</translation>
    </message>
    <message>
        <source>Test view</source>
        <translation>Vista de pruebas</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Memoria</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>News</source>
        <translation>Novedades</translation>
    </message>
    <message>
        <source>License</source>
        <translation>Licencia</translation>
    </message>
</context>
<context>
    <name>facilityRules</name>
    <message>
        <source>&lt;font color='red'&gt;Attention!&lt;/font&gt;</source>
        <translation>&lt;font color='red'&gt;¡Atención!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>This file was generated by an incompatible VYR version.&lt;br&gt;Data may not be valid.</source>
        <translation>Este archivo se generó con una versión incompatible de VYR.&lt;br&gt;Los datos pueden no ser válidos.</translation>
    </message>
    <message>
        <source>&lt;font color='orange'&gt;Warning!&lt;/font&gt;</source>
        <translation>&lt;font color='orange'&gt;¡Aviso!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>This file was generated by a newer VYR version.&lt;br&gt;It's strongly recommended to update this application.</source>
        <translation>Este archivo se generó con una versión más reciente de VYR.&lt;br&gt;Se recomienda encarecidamente actualizar esta aplicación.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>El archivo no se puede leer.</translation>
    </message>
    <message>
        <source>The file cannot be written.</source>
        <translation>El archivo no se puede escribir.</translation>
    </message>
    <message>
        <source>The file does not hold a valid installation.</source>
        <translation>El archivo no contiene una instalación válida.</translation>
    </message>
    <message>
        <source>Another file operation is still running.</source>
        <translation>Otra operación de archivo sigue en curso.</translation>
    </message>
    <message>
        <source>The operation failed.</source>
        <translation>La operación ha fallado.</translation>
    </message>
    <message>
        <source>Code %1: %2</source>
        <translation>Código %1: %2</translation>
    </message>
    <message>
        <source>The file is not a valid workbook.</source>
        <translation>El archivo no es un libro válido.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Kavo-Tekna configuration software</source>
        <translation>Software de configuración Kavo-Tekna</translation>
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
        <source>&lt;font color='orange'&gt;Attention!&lt;/font&gt;</source>
        <translation>&lt;font color='orange'&gt;¡Atención!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>An unclosed session has been detected.
Do you want to open it?</source>
        <translation>Se ha detectado una sesión sin cerrar.
¿Desea abrirla?</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Dispositivos</translation>
    </message>
    <message>
        <source>Maneuvers</source>
        <translation>Maniobras</translation>
    </message>
    <message>
        <source>Installation</source>
        <translation>Instalación</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Registros</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Mapas</translation>
    </message>
    <message>
        <source>Engineering</source>
        <translation>Ingeniería</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Contraer</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Deseleccionar</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtrar</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Lazo</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>Virtual</translation>
    </message>
    <message>
        <source>Simulate</source>
        <translation>Simular</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Cargando...</translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Configuration file (*.ktc)</source>
        <translation>Archivo de configuración (*.ktc)</translation>
    </message>
    <message>
        <source>Select configuration file</source>
        <translation>Seleccione el archivo de configuración</translation>
    </message>
    <message>
        <source>&lt;font color='orange'&gt;Attention!&lt;/font&gt;</source>
        <translation>&lt;font color='orange'&gt;¡Atención!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; already exists.&lt;br&gt;Do you want to replace it?</source>
        <translation>&lt;b&gt;%1&lt;/b&gt; ya existe.&lt;br&gt;¿Desea reemplazarlo?</translation>
    </message>
</context>
</TS>
