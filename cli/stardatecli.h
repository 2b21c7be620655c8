// tovimar-stardate: the clock's conversions on the command line, for scripts. It converts
// with exactly the arithmetic and the text forms of the clock's convert panel, but refuses
// what it cannot read instead of reading it as 0, and it is a filter: one answer per line
// of standard input, written before it waits for the next.
#pragma once

#include <QStringList>
#include <QtGlobal>

class ByteSource;
class ByteSink;

// Runs the command with its arguments (the first is the program name), reading "-" values
// from `in`. Returns the exit status: 0; 1 when reading or writing failed; 2 when anything
// was refused or the command line could not be read. `nowMSecs` is the present, in
// milliseconds since 1970 UTC.
int runStardateCli(const QStringList &arguments, ByteSource &in, ByteSink &out, ByteSink &err,
                   qint64 nowMSecs);
