<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>FacilityActions</name>
    <message>
        <source>The facility file was opened.</source>
        <translation>The facility file was opened.</translation>
    </message>
    <message>
        <source>Rules removed because the element they name is not in the workbook: %1</source>
        <translation>Rules removed because the element they name is not in the workbook: %1</translation>
    </message>
    <message>
        <source>&lt;font color='red'&gt;Error!&lt;/font&gt;</source>
        <translation>&lt;font color='red'&gt;Error!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font color='blue'&gt;Information&lt;/font&gt;</source>
        <translation>&lt;font color='blue'&gt;Information&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Do you want to save file?</source>
        <translation>Do you want to save file?</translation>
    </message>
    <message>
        <source>The facility file could not be opened.</source>
        <translation>The facility file could not be opened.</translation>
    </message>
    <message>
        <source>Saving...</source>
        <translation>Saving...</translation>
    </message>
    <message>
        <source>The facility file could not be saved.</source>
        <translation>The facility file could not be saved.</translation>
    </message>
    <message>
        <source>&lt;font color='orange'&gt;Attention!&lt;/font&gt;</source>
        <translation>&lt;font color='orange'&gt;Attention!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font&gt;Are you sure you want to delete facility&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;?&lt;/font&gt;</source>
        <translation>&lt;font&gt;Are you sure you want to delete facility&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;?&lt;/font&gt;</translation>
    </message>
    <message>
        <source>The facility file could not be deleted.</source>
        <translation>The facility file could not be deleted.</translation>
    </message>
    <message>
        <source>Excel file (*.xlsx)</source>
        <translation>Excel file (*.xlsx)</translation>
    </message>
    <message>
        <source>Select excel file to import</source>
        <translation>Select excel file to import</translation>
    </message>
    <message>
        <source>The workbook could not be imported.</source>
        <translation>The workbook could not be imported.</translation>
    </message>
    <message>
        <source>Workbook imported</source>
        <translation>Workbook imported</translation>
    </message>
    <message>
        <source>Rows that could not be read and were left out: %1</source>
        <translation>Rows that could not be read and were left out: %1</translation>
    </message>
    <message>
        <source>Rows left out because they repeat an element of an earlier row: %1</source>
        <translation>Rows left out because they repeat an element of an earlier row: %1</translation>
    </message>
    <message>
        <source>PDF file (*.pdf)</source>
        <translation>PDF file (*.pdf)</translation>
    </message>
    <message>
        <source>Select PDF file to export</source>
        <translation>Select PDF file to export</translation>
    </message>
    <message>
        <source>Select excel file to export</source>
        <translation>Select excel file to export</translation>
    </message>
    <message>
        <source>The report could not be exported.</source>
        <translation>The report could not be exported.</translation>
    </message>
    <message>
        <source>The workbook could not be exported.</source>
        <translation>The workbook could not be exported.</translation>
    </message>
    <message>
        <source>The facility file was opened with changes.</source>
        <translation>The facility file was opened with changes.</translation>
    </message>
    <message>
        <source>Maneuvers that could not be read and were left out, with their causes and effects: %1</source>
        <translation>Maneuvers that could not be read and were left out, with their causes and effects: %1</translation>
    </message>
    <message>
        <source>Cause and effect blocks left out: %1</source>
        <translation>Cause and effect blocks left out: %1</translation>
    </message>
    <message>
        <source>Group memberships left out: %1</source>
        <translation>Group memberships left out: %1</translation>
    </message>
    <message>
        <source>Maneuvers kept with no cause and no effect: %1</source>
        <translation>Maneuvers kept with no cause and no effect: %1</translation>
    </message>
    <message>
        <source>New elements, which the open installation did not hold, given a new element&apos;s values: %1</source>
        <translation>New elements, which the open installation did not hold, given a new element&apos;s values: %1</translation>
    </message>
    <message>
        <source>Maneuvers and rules given a new one&apos;s values as a hidden cell was empty: %1</source>
        <translation>Maneuvers and rules given a new one&apos;s values as a hidden cell was empty: %1</translation>
    </message>
    <message>
        <source>Devices whose changed Type gave them a new device&apos;s values: %1</source>
        <translation>Devices whose changed Type gave them a new device&apos;s values: %1</translation>
    </message>
    <message>
        <source>Zones, areas and groups kept for the elements that name them, with no row of their own: %1</source>
        <translation>Zones, areas and groups kept for the elements that name them, with no row of their own: %1</translation>
    </message>
    <message>
        <source>Cells holding text the import does not use, which it ignored: %1</source>
        <translation>Cells holding text the import does not use, which it ignored: %1</translation>
    </message>
</context>
<context>
    <name>FacilityNameDialog</name>
    <message>
        <source>Facility name</source>
        <translation>Facility name</translation>
    </message>
    <message>
        <source>Enter facility name</source>
        <translation>Enter facility name</translation>
    </message>
    <message>
        <source>Name and extension, such as Hospital.ktc</source>
        <translation>Name and extension, such as Hospital.ktc</translation>
    </message>
</context>
<context>
    <name>SideMenu</name>
    <message>
        <source>Installation</source>
        <translation>Installation</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>Main menu</translation>
    </message>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Import XLSX</source>
        <translation>Import XLSX</translation>
    </message>
    <message>
        <source>Import/export</source>
        <translation>Import/export</translation>
    </message>
    <message>
        <source>Export XLSX</source>
        <translation>Export XLSX</translation>
    </message>
    <message>
        <source>Export PDF</source>
        <translation>Export PDF</translation>
    </message>
    <message>
        <source>Extra menu</source>
        <translation>Extra menu</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Panel connection</source>
        <translation>Panel connection</translation>
    </message>
    <message>
        <source>Developer</source>
        <translation>Developer</translation>
    </message>
    <message>
        <source>Panel test</source>
        <translation>Panel test</translation>
    </message>
    <message>
        <source>Test view</source>
        <translation>Test view</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Memory</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>News</source>
        <translation>News</translation>
    </message>
    <message>
        <source>License</source>
        <translation>License</translation>
    </message>
</context>
<context>
    <name>facilityRules</name>
    <message>
        <source>&lt;font color='red'&gt;Attention!&lt;/font&gt;</source>
        <translation>&lt;font color='red'&gt;Attention!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>This file was generated by an incompatible VYR version.&lt;br&gt;Data may not be valid.</source>
        <translation>This file was generated by an incompatible VYR version.&lt;br&gt;Data may not be valid.</translation>
    </message>
    <message>
        <source>&lt;font color='orange'&gt;Warning!&lt;/font&gt;</source>
        <translation>&lt;font color='orange'&gt;Warning!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>This file was generated by a newer VYR version.&lt;br&gt;It's strongly recommended to update this application.</source>
        <translation>This file was generated by a newer VYR version.&lt;br&gt;It's strongly recommended to update this application.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>The file cannot be written.</source>
        <translation>The file cannot be written.</translation>
    </message>
    <message>
        <source>The file does not hold a valid installation.</source>
        <translation>The file does not hold a valid installation.</translation>
    </message>
    <message>
        <source>Another file operation is still running.</source>
        <translation>Another file operation is still running.</translation>
    </message>
    <message>
        <source>The operation failed.</source>
        <translation>The operation failed.</translation>
    </message>
    <message>
        <source>Code %1: %2</source>
        <translation>Code %1: %2</translation>
    </message>
    <message>
        <source>The file is not a valid workbook.</source>
        <translation>The file is not a valid workbook.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Kavo-Tekna configuration software</source>
        <translation>Kavo-Tekna configuration software</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Downloading...</translation>
    </message>
    <message>
        <source>Uploading...</source>
        <translation>Uploading...</translation>
    </message>
    <message>
        <source>&lt;font color='orange'&gt;Attention!&lt;/font&gt;</source>
        <translation>&lt;font color='orange'&gt;Attention!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>An unclosed session has been detected.
Do you want to open it?</source>
        <translation>An unclosed session has been detected.
Do you want to open it?</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>Maneuvers</source>
        <translation>Maneuvers</translation>
    </message>
    <message>
        <source>Installation</source>
        <translation>Installation</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Logs</translation>
    </message>
    <message>
        <source>Maps</source>
        <translation>Maps</translation>
    </message>
    <message>
        <source>Engineering</source>
        <translation>Engineering</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Collapse</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>Deselect</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>Virtual</translation>
    </message>
    <message>
        <source>Simulate</source>
        <translation>Simulate</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Loading...</translation>
    </message>
</context>
<context>
    <name>FileChooser</name>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Configuration file (*.ktc)</source>
        <translation>Configuration file (*.ktc)</translation>
    </message>
    <message>
        <source>Select configuration file</source>
        <translation>Select configuration file</translation>
    </message>
    <message>
        <source>&lt;font color='orange'&gt;Attention!&lt;/font&gt;</source>
        <translation>&lt;font color='orange'&gt;Attention!&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; already exists.&lt;br&gt;Do you want to replace it?</source>
        <translation>&lt;b&gt;%1&lt;/b&gt; already exists.&lt;br&gt;Do you want to replace it?</translation>
    </message>
</context>
</TS>
