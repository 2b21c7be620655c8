// tovimar-stardate: the clock's conversions on the command line, for scripts. It converts
// through exactly the path of the clock's convert panel, but refuses what it cannot read
// instead of reading it as 0.
#pragma once

#include <QStringList>
#include <QtGlobal>

class QTextStream;

// Runs the command with its arguments (the first is the program name), reading "-" values
// from `in`. Returns the exit status: 0, or 2 when anything was refused or the command
// line could not be read. `nowMSecs` is the present, in milliseconds since 1970 UTC.
int runStardateCli(const QStringList &arguments, QTextStream &in, QTextStream &out,
                   QTextStream &err, qint64 nowMSecs);
