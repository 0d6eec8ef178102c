#pragma once

#include <QByteArrayView>
#include <QStringList>

// Where a JSON text gives one member name twice in one object. The parser keeps the later
// value and drops the earlier without a word: a reader that must keep what was sent or refuse
// it asks this of the text it parsed.
namespace RepeatedMember {

// For text the parser has accepted: the member names on the way from the top to the first name
// given a second time in its object, that name last (an array element's place as "[n]"); empty
// when every object gives each name once. Names are compared as the parser reads them, escapes
// decoded.
QStringList find(QByteArrayView text);

} // namespace RepeatedMember
