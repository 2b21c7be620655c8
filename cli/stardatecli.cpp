#include "stardatecli.h"

#include "conversion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextStream>
#include <cmath>
#include <limits>

namespace {

const QString programName = QStringLiteral("tovimar-stardate");

// Where a value came from, for the messages: an argument, or a line of standard input.
struct Origin
{
    int line = 0; // 0: the command line
    QString prefix() const { return line > 0 ? QStringLiteral("line %1: ").arg(line) : QString(); }
};

class Converter
{
public:
    Converter(QTextStream &out, QTextStream &err, int precision)
        : out(out), err(err), precision(precision)
    {
    }

    // A date-time in ISO 8601 with Z or a UTC offset, or a bare date (midnight UTC).
    void fromEarth(const QString &text, Origin origin)
    {
        const QDateTime instant = readDateTime(text.trimmed());
        if (!instant.isValid())
            return refuse(origin, QStringLiteral("'%1' is not a date-time").arg(text));
        const QDateTime utc = instant.toUTC();
        const QDate date = utc.date();
        const QTime time = utc.time();
        StardateValue value;
        QDateTime working;
        const auto fields =
            convertEarthFields({QString::number(date.year()), QString::number(date.month()),
                                QString::number(date.day()), QString::number(time.hour()),
                                QString::number(time.minute()), QString::number(time.second())},
                               value, working);
        if (!fields)
            return refuse(origin, QStringLiteral("'%1' is not a date-time").arg(text));
        value.setPrecision(precision);
        out << value.stardateText() << ' ' << fields->epoch << '\n';
    }

    // A stardate and its epoch.
    void toEarth(const QString &stardate, const QString &epoch, Origin origin)
    {
        bool ok = false;
        const double s = stardate.toDouble(&ok);
        if (!ok || !std::isfinite(s))
            return refuse(origin, QStringLiteral("'%1' is not a stardate").arg(stardate));
        const qlonglong e = epoch.toLongLong(&ok, 10);
        if (!ok)
            return refuse(origin, QStringLiteral("'%1' is not an epoch").arg(epoch));
        if (e < std::numeric_limits<EpochDataType>::min() ||
            e > std::numeric_limits<EpochDataType>::max())
            return refuse(origin, QStringLiteral("epoch %1 is outside 32 bits").arg(epoch));
        // As the panel takes them: the typed epoch stands, also after a stardate of a whole
        // epoch.
        StardateValue value;
        value.setStardate(s);
        value.setEpoch(static_cast<EpochDataType>(e));
        if (!value.earthSecondsIfValid())
            return refuse(
                origin,
                QStringLiteral("stardate %1 of epoch %2 names no instant").arg(stardate, epoch));
        const auto fields = convertStardateFields({stardate, epoch});
        if (!fields)
            return refuse(origin, QStringLiteral("stardate %1 of epoch %2 lies beyond the "
                                                 "calendar")
                                      .arg(stardate, epoch));
        out << fields->year << '-' << fields->month.rightJustified(2, QLatin1Char('0')) << '-'
            << fields->day.rightJustified(2, QLatin1Char('0')) << 'T' << fields->hour << ':'
            << fields->minute << ':' << fields->seconds << "Z\n";
    }

    void refuse(Origin origin, const QString &why)
    {
        err << programName << ": " << origin.prefix() << why << '\n';
        refused = true;
    }

    bool anyRefused() const { return refused; }

private:
    static QDateTime readDateTime(const QString &text)
    {
        static const QRegularExpression bareDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        if (bareDate.match(text).hasMatch()) {
            const QDate date = QDate::fromString(text, Qt::ISODate);
            return date.isValid() ? QDateTime(date, QTime(0, 0), Qt::UTC) : QDateTime();
        }
        QDateTime instant = QDateTime::fromString(text, Qt::ISODate);
        // Without Z or an offset the time is read as UTC, like every time of the clock's.
        if (instant.isValid() && instant.timeSpec() == Qt::LocalTime)
            instant.setTimeSpec(Qt::UTC);
        return instant;
    }

    QTextStream &out;
    QTextStream &err;
    int precision;
    bool refused = false;
};

} // namespace

int runStardateCli(const QStringList &arguments, QTextStream &in, QTextStream &out,
                   QTextStream &err, qint64 nowMSecs)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Converts between stardates and UTC Earth dates, as the Tovimar clock does.\n"
        "With no command, prints the stardate and epoch of now.\n\n"
        "  from-earth DATE-TIME...     e.g. 2024-01-01T00:00:00Z, 2024-01-01T02:00:00+02:00,\n"
        "                              2024-01-01 (midnight UTC)\n"
        "  to-earth STARDATE EPOCH...  e.g. -34312.4571428708 -1\n\n"
        "A value '-' reads one value (or one stardate and epoch) per line from standard\n"
        "input. Options go before the command."));
    // Stardates and epochs are often negative: after the command nothing is an option.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption precisionOption(
        {QStringLiteral("p"), QStringLiteral("precision")},
        QStringLiteral("Decimals of the stardates printed, 0 to 5 (default 5)."),
        QStringLiteral("digits"), QString::number(StardateValue::MaxPrecision));
    const QCommandLineOption earthOption(QStringLiteral("earth"),
                                         QStringLiteral("Print now as a UTC date-time."));
    parser.addOption(precisionOption);
    parser.addOption(earthOption);
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("from-earth or to-earth."),
                                 QStringLiteral("[command]"));
    parser.addPositionalArgument(QStringLiteral("values"), QStringLiteral("What to convert."),
                                 QStringLiteral("[values...]"));

    auto usage = [&](const QString &why) {
        err << programName << ": " << why << "\nTry '" << programName << " --help'.\n";
        return 2;
    };
    if (!parser.parse(arguments))
        return usage(parser.errorText());
    if (parser.isSet(help)) {
        out << parser.helpText();
        return 0;
    }
    if (parser.isSet(version)) {
        out << programName << ' ' << QCoreApplication::applicationVersion() << '\n';
        return 0;
    }
    bool ok = false;
    const int precision = parser.value(precisionOption).toInt(&ok);
    if (!ok || precision < 0 || precision > StardateValue::MaxPrecision)
        return usage(QStringLiteral("the precision is a whole number from 0 to 5"));

    QStringList values = parser.positionalArguments();
    if (values.isEmpty()) {
        if (parser.isSet(earthOption)) {
            out << QDateTime::fromMSecsSinceEpoch(nowMSecs - nowMSecs % 1000, Qt::UTC)
                       .toString(Qt::ISODate)
                << '\n';
            return 0;
        }
        StardateValue now;
        now.setFromEarthMilliseconds(nowMSecs);
        now.setPrecision(precision);
        out << now.stardateText() << ' ' << now.epochText() << '\n';
        return 0;
    }
    if (parser.isSet(earthOption))
        return usage(QStringLiteral("--earth prints now, and takes no command"));
    const QString command = values.takeFirst();
    const bool fromEarth = command == QLatin1String("from-earth");
    if (!fromEarth && command != QLatin1String("to-earth"))
        return usage(QStringLiteral("unknown command '%1'").arg(command));
    if (values.isEmpty())
        return usage(QStringLiteral("%1 needs something to convert").arg(command));

    Converter converter(out, err, precision);
    // One value, or one stardate and epoch, per line of standard input.
    auto readLines = [&] {
        int line = 0;
        QString text;
        while (in.readLineInto(&text)) {
            ++line;
            const QStringList words =
                text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            if (words.isEmpty())
                continue;
            if (fromEarth && words.size() == 1)
                converter.fromEarth(words[0], {line});
            else if (!fromEarth && words.size() == 2)
                converter.toEarth(words[0], words[1], {line});
            else
                converter.refuse({line}, QStringLiteral("'%1' is not %2")
                                             .arg(text, fromEarth ? "one date-time"
                                                                  : "a stardate and an epoch"));
        }
    };
    for (int i = 0; i < values.size(); ++i) {
        if (values[i] == QLatin1String("-")) {
            readLines();
        } else if (fromEarth) {
            converter.fromEarth(values[i], {});
        } else if (i + 1 < values.size() && values[i + 1] != QLatin1String("-")) {
            converter.toEarth(values[i], values[i + 1], {});
            ++i;
        } else {
            converter.refuse({}, QStringLiteral("stardate %1 has no epoch").arg(values[i]));
        }
    }
    out.flush();
    return converter.anyRefused() ? 2 : 0;
}
