#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "facility/reportcontent.h"

// The report's content, read from the store and the rule tables: calling thread only. It
// gives both the HTML, where every text from the installation is escaped, and the drawn
// pages, where such a text is drawn as plain text: a description is shown as typed.
namespace pdfreport {

// Name under which the logo is registered in the document that lays the report out.
QString logoResourceName();

// The report's body is the HTML of its pieces in order, pageBreak between two; head before
// the body, tail after it.
QString pageBreak();
QString head();
QString tail();

// What lies between two page breaks: the content its parts add one after another, each read
// from the store when it is called; progress is the value to signal before it, or -1. A piece
// holds element numbers only: it reads what it should while the store is unchanged since
// pieces was called.
using Part = std::function<void(Content &)>;
struct Piece
{
    int progress = -1;
    QList<Part> parts;

    Content content() const;
};
QList<Piece> pieces(bool withLogo);

} // namespace pdfreport
