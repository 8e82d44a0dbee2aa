/*
 * Supplies the application title and the help, logo and dictionary file names as fixed strings;
 * the help and logo paths are absolute, while the dictionary is a bare file name.
 */
#pragma once
// Fixed texts and files of the back office.

#include <QString>

namespace backoffice {

inline QString tituloAplicacion() { return QStringLiteral("Quelmora para Tarvenholm v. 11.3"); }
inline QString archivoAyudaAplicacion() { return QStringLiteral("C:\\Tarvenholm\\help\\Quelmora.hlp"); }
inline QString archivoAyudaVentana() { return QStringLiteral("C:\\Tarvenholm\\Help\\Quelmora.chm"); }
inline QString archivoLogo() { return QStringLiteral("c:\\Tarvenholm\\lgd.jpg"); }
inline QString archivoDiccionario() { return QStringLiteral("diccio.ini"); }

} // namespace backoffice
