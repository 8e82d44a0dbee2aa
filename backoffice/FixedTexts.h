/*
 * Gives the title, help, logo and dictionary names one home; the paths are absolute Windows paths
 * with escaped backslashes, while the dictionary is a bare file name.
 */
#pragma once
// Fixed texts and files of the back office.

#include <QString>

namespace backoffice {

inline QString applicationTitle() { return QStringLiteral("Quelmora para Tarvenholm v. 11.3"); }
inline QString applicationHelpFile() { return QStringLiteral("C:\\Tarvenholm\\help\\Quelmora.hlp"); }
inline QString windowHelpFile() { return QStringLiteral("C:\\Tarvenholm\\Help\\Quelmora.chm"); }
inline QString logoFile() { return QStringLiteral("c:\\Tarvenholm\\lgd.jpg"); }
inline QString dictionaryFile() { return QStringLiteral("diccio.ini"); }

} // namespace backoffice
