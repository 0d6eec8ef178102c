#pragma once

#include <QString>

// The report's HTML, read from the store and the rule tables: calling thread only. Every
// text that comes from the installation is escaped, so a description is shown as typed.
namespace pdfreport {

// Name under which the logo is registered in the document that lays the report out.
QString logoResourceName();

// Sections in report order; pageBreak goes between them.
QString pageBreak();
QString head();
QString titlePage(bool withLogo);
QString panelInformation();
QString loops();
QString zones();
QString groups();
QString virtualModules();
QString maneuvers();
QString tail();

} // namespace pdfreport
