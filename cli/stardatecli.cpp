#include "stardatecli.h"

#include "bytestreams.h"
#include "earthtext.h"
#include "shownstardate.h"
#include "stardatevalue.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view ProgramName = "tovimar-stardate";
constexpr int Refused = 2;
constexpr int IoFailed = 1;

const char HelpText[] =
    "Usage: tovimar-stardate [options] [command values...]\n"
    "Converts between stardates and UTC Earth dates, as the Tovimar clock does.\n"
    "With no command, prints the stardate and epoch of now.\n"
    "\n"
    "Commands:\n"
    "  from-earth DATE-TIME...     print the stardate and epoch of each date-time\n"
    "  to-earth STARDATE EPOCH...  print the UTC date-time of each stardate and epoch\n"
    "\n"
    "A value '-' reads standard input: one date-time, or one stardate and epoch, per line\n"
    "of at most 4096 bytes. Each line is answered as soon as it is read, so the converter\n"
    "works behind tail -f and as a coprocess.\n"
    "\n"
    "Date-times are ISO 8601, read and written in UTC:\n"
    "  2024-01-01                  midnight UTC\n"
    "  2024-01-01T12:30:00Z        also with a space for T, without seconds, with a\n"
    "                              fraction of a second (dropped, never rounded up)\n"
    "  2024-01-01T14:30:00+02:00   an offset: +hh:mm, +hhmm or +hh; without Z or an\n"
    "                              offset the time is UTC, whatever TZ says\n"
    "  @1704067200                 Unix time: seconds since 1970-01-01T00:00:00Z\n"
    "Years have four digits or more and use the extended form: astronomical numbering\n"
    "(0000 is 1 BC, -0044 is 45 BC) and a sign before years of more than four digits\n"
    "(+10146-07-25T15:59:59Z). What to-earth prints, from-earth reads.\n"
    "\n"
    "Stardates are decimal numbers (-34312.45714, 1.2e4), epochs whole numbers. In a\n"
    "negative epoch a stardate of -0 is the epoch's end, 0 its start.\n"
    "\n"
    "Options (before the command; '--' after the command ends the options):\n"
    "  -p, --precision <digits>    decimals of the stardates printed (now and from-earth),\n"
    "                              0 to 5, default 5; a stardate that rounds to a whole\n"
    "                              epoch is printed as 0 of the next\n"
    "  --earth                     print now as a UTC date-time instead of a stardate\n"
    "  -u, --unix                  print Earth instants (to-earth, --earth, now) as Unix\n"
    "                              time, whole seconds since 1970-01-01T00:00:00Z\n"
    "  -k, --keep-lines            print an empty line for each empty or refused value,\n"
    "                              so the output has one line per input line (paste, join)\n"
    "  -h, --help                  print this help\n"
    "  -v, --version               print the version\n"
    "\n"
    "What cannot be read is named on standard error and the good values are still\n"
    "converted. Exit status: 0 all converted; 1 reading or writing failed (a full disk, a\n"
    "closed pipe, standard input that is no file); 2 a value or the command line was\n"
    "refused.\n"
    "\n"
    "Examples:\n"
    "  $ tovimar-stardate from-earth 2024-01-01 2024-01-01T14:30:00+02:00 @1704067200\n"
    "  -34312.45714 -1\n"
    "  -34312.10000 -1\n"
    "  -34312.45714 -1\n"
    "  $ tovimar-stardate to-earth 0 20\n"
    "  +10146-07-25T15:59:59Z\n"
    "  $ tovimar-stardate from-earth +10146-07-25T15:59:59Z -0044-03-15\n"
    "  99999.99999 19\n"
    "  -52196.80000 -6\n"
    "  $ echo '-34312.45714 -1' | tovimar-stardate --unix to-earth -\n"
    "  1704067200\n";

// The length of the well-formed UTF-8 sequence at the start of `text` and its code point,
// or 0 for a byte that starts none: overlong forms, surrogates and code points beyond
// U+10FFFF are not UTF-8.
std::size_t utf8Sequence(std::string_view text, char32_t &codePoint)
{
    const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char first = byte(0);
    std::size_t length = 0;
    // The range of the second byte narrows where a longer form would be overlong, a
    // surrogate or beyond U+10FFFF.
    unsigned char low = 0x80, high = 0xbf;
    if (first >= 0xc2 && first <= 0xdf) {
        length = 2;
        codePoint = first & 0x1f;
    } else if (first >= 0xe0 && first <= 0xef) {
        length = 3;
        codePoint = first & 0x0f;
        low = first == 0xe0 ? 0xa0 : 0x80;
        high = first == 0xed ? 0x9f : 0xbf;
    } else if (first >= 0xf0 && first <= 0xf4) {
        length = 4;
        codePoint = first & 0x07;
        low = first == 0xf0 ? 0x90 : 0x80;
        high = first == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xc0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(k) & 0x3f);
    }
    return length;
}

// Text as a message shows it: control bytes, bytes that are not UTF-8, and characters that
// steer how a terminal lays out what follows (C1 controls, bidirectional overrides and
// isolates, marks and the other format characters) written byte by byte as \xNN. At most
// `shown` bytes of `value` are looked at; `all` tells whether that was all of it.
std::string escaped(std::string_view value, std::size_t shown, bool &all)
{
    std::string result;
    auto escape = [&result](std::string_view bytes) {
        static constexpr char hex[] = "0123456789ABCDEF";
        for (const char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            result += "\\x";
            result += hex[byte >> 4];
            result += hex[byte & 15];
        }
    };
    std::size_t i = 0;
    while (i < value.size() && i < shown) {
        const auto byte = static_cast<unsigned char>(value[i]);
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7f)
                escape(value.substr(i, 1));
            else
                result += char(byte);
            ++i;
            continue;
        }
        char32_t codePoint = 0;
        const std::size_t length = utf8Sequence(value.substr(i), codePoint);
        if (length == 0) {
            escape(value.substr(i, 1));
            ++i;
            continue;
        }
        const QChar::Category category = QChar::category(codePoint);
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            escape(value.substr(i, length));
        else
            result.append(value.substr(i, length));
        i += length;
    }
    all = i >= value.size();
    return result;
}

std::string escaped(std::string_view value)
{
    bool all = true;
    return escaped(value, value.size(), all);
}

// A value as a message shows it: escaped, and a long value cut with "…".
std::string quoted(std::string_view value)
{
    constexpr std::size_t Shown = 60;
    bool all = true;
    std::string result = "'" + escaped(value, Shown, all);
    if (!all)
        result += "\u2026";
    return result + "'";
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The first word of `text` (after blanks), and what follows it.
std::string_view nextWord(std::string_view &text)
{
    text = trimmed(text);
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

// Buffered output that remembers its first failure; nothing more is written after it.
class Output
{
public:
    explicit Output(ByteSink &sink) : sink(sink) { buffer.reserve(Capacity); }

    void append(std::string_view text)
    {
        buffer.insert(buffer.end(), text.begin(), text.end());
        if (buffer.size() >= Capacity)
            flush();
    }
    void append(char c)
    {
        buffer.push_back(c);
        if (buffer.size() >= Capacity)
            flush();
    }
    bool flush()
    {
        if (error == 0 && !buffer.empty())
            sink.write(buffer.data(), qint64(buffer.size()), error);
        buffer.clear();
        return error == 0;
    }
    int failure() const { return error; }

private:
    static constexpr std::size_t Capacity = 1 << 16;
    ByteSink &sink;
    std::vector<char> buffer;
    int error = 0;
};

void appendNumber(Output &out, qint64 value)
{
    char digits[24];
    out.append(std::string_view(
        digits, std::size_t(std::to_chars(digits, digits + sizeof digits, value).ptr - digits)));
}

// A decimal in the C locale, as the panel reads one (sign, exponent), but nothing for text
// that is not wholly such a number or is not finite.
bool readStardate(std::string_view text, double &value)
{
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() &&
           std::isfinite(value);
}

enum class EpochReading
{
    Read,
    NotAnEpoch,
    Outside32Bits
};

EpochReading readEpoch(std::string_view text, EpochDataType &epoch)
{
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ptr != text.data() + text.size() || text.empty())
        return EpochReading::NotAnEpoch;
    if (result.ec == std::errc::result_out_of_range)
        return EpochReading::Outside32Bits;
    if (result.ec != std::errc())
        return EpochReading::NotAnEpoch;
    if (value < std::numeric_limits<EpochDataType>::min() ||
        value > std::numeric_limits<EpochDataType>::max())
        return EpochReading::Outside32Bits;
    epoch = static_cast<EpochDataType>(value);
    return EpochReading::Read;
}

struct Settings
{
    bool fromEarth = true;
    int precision = StardateValue::MaxPrecision;
    bool unixTime = false;
    bool keepLines = false;
};

class Converter
{
public:
    Converter(Output &out, Output &err, const Settings &settings)
        : out(out), err(err), settings(settings)
    {
    }

    // One line of standard input, or one command-line value that holds a whole line.
    void line(std::string_view text, qint64 number)
    {
        std::string_view rest = text;
        const std::string_view first = nextWord(rest);
        if (first.empty())
            return settings.keepLines ? out.append('\n') : void();
        if (settings.fromEarth)
            return fromEarth(trimmed(text), number);
        const std::string_view second = nextWord(rest);
        if (second.empty() || !trimmed(rest).empty())
            return refuse(number, quoted(trimmed(text)) + " is not a stardate and an epoch");
        toEarth(first, second, number);
    }

    void fromEarth(std::string_view text, qint64 number)
    {
        const EarthReading reading = readEarthInstant(text);
        if (reading.status == EarthReading::NotADateTime)
            return refuse(number, quoted(text) + " is not a date-time");
        if (reading.status == EarthReading::OutOfRange)
            return refuse(number, quoted(text) + " lies beyond 64-bit seconds");
        value.setFromEarthSeconds(reading.seconds);
        writeStardate(value);
    }

    void toEarth(std::string_view stardateText, std::string_view epochText, qint64 number)
    {
        double stardate = 0;
        if (!readStardate(stardateText, stardate))
            return refuse(number, quoted(stardateText) + " is not a stardate");
        EpochDataType epoch = 0;
        switch (readEpoch(epochText, epoch)) {
        case EpochReading::NotAnEpoch:
            return refuse(number, quoted(epochText) + " is not an epoch");
        case EpochReading::Outside32Bits:
            return refuse(number, "epoch " + quoted(epochText) + " is outside 32 bits");
        case EpochReading::Read:
            break;
        }
        // As the panel takes them: the typed epoch stands, also after a stardate of a whole
        // epoch.
        value.setStardate(stardate);
        value.setEpoch(epoch);
        const std::optional<qint64> seconds = value.earthSecondsIfValid();
        if (!seconds)
            return refuse(number, "stardate " + quoted(stardateText) + " of epoch " +
                                      quoted(epochText) + " names no instant");
        writeEarth(*seconds);
    }

    void writeStardate(const StardateValue &stardate)
    {
        ShownStardate shown;
        // The stardate of any instant of 64-bit seconds lies within its epoch.
        showStardate(stardate.getStardate(), stardate.getEpoch(), settings.precision, shown);
        out.append(shown.view());
        out.append(' ');
        appendNumber(out, shown.epoch);
        out.append('\n');
    }

    void writeEarth(qint64 seconds)
    {
        if (settings.unixTime) {
            appendNumber(out, seconds);
        } else {
            char text[EarthTextCapacity];
            out.append(std::string_view(text, std::size_t(writeEarthInstant(seconds, text))));
        }
        out.append('\n');
    }

    // `number` is the line of standard input, or 0 for the command line.
    void refuse(qint64 number, const std::string &why)
    {
        if (settings.keepLines)
            out.append('\n');
        // What was answered before goes out before the message, so the two stay in order.
        out.flush();
        std::string message(ProgramName);
        message += ": ";
        if (number > 0)
            message += "line " + std::to_string(number) + ": ";
        message += why;
        message += '\n';
        err.append(message);
        err.flush();
        refused = true;
    }

    bool anyRefused() const { return refused; }

private:
    Output &out;
    Output &err;
    const Settings &settings;
    StardateValue value;
    bool refused = false;
};

// Reads standard input line by line. Every answer is handed on before the next read, which
// may wait: a pipeline or a coprocess gets each answer as soon as its line is complete.
// Returns the errno of a failed read, or 0.
int readLines(ByteSource &in, Output &out, Converter &converter)
{
    // A line longer than any value is kept only in part, for its message: memory stays flat.
    // Longer lines are refused wherever the reads happen to split the input.
    constexpr std::size_t LongestKept = 4096;
    std::vector<char> chunk(1 << 16);
    std::string partial; // the start of a line that continues in the next chunk
    bool partialCut = false;
    qint64 number = 0;
    auto finish = [&](std::string_view text, bool cut) {
        ++number;
        if (cut)
            converter.refuse(number, quoted(text) + " is too long");
        else
            converter.line(text, number);
    };
    for (;;) {
        if (!out.flush())
            return 0; // reported by the caller
        int error = 0;
        const qint64 n = in.read(chunk.data(), qint64(chunk.size()), error);
        if (n < 0)
            return error;
        if (n == 0)
            break;
        std::string_view rest(chunk.data(), std::size_t(n));
        for (;;) {
            const std::size_t end = rest.find('\n');
            if (end == std::string_view::npos) {
                const std::size_t room = LongestKept - std::min(partial.size(), LongestKept);
                partialCut = partialCut || rest.size() > room;
                partial.append(rest.substr(0, room));
                break;
            }
            if (partial.empty() && !partialCut) {
                // The same limit as for a line that continues from the previous read.
                finish(rest.substr(0, std::min(end, LongestKept)), end > LongestKept);
            } else {
                const std::size_t room = LongestKept - std::min(partial.size(), LongestKept);
                const bool cut = partialCut || end > room;
                partial.append(rest.substr(0, std::min(end, room)));
                finish(partial, cut);
                partial.clear();
                partialCut = false;
            }
            if (out.failure() != 0)
                return 0;
            rest.remove_prefix(end + 1);
        }
    }
    if (!partial.empty() || partialCut) // a last line without its line feed
        finish(partial, partialCut);
    return 0;
}

} // namespace

int runStardateCli(const QStringList &arguments, ByteSource &in, ByteSink &outSink,
                   ByteSink &errSink, qint64 nowMSecs)
{
    Output out(outSink);
    Output err(errSink);
    auto message = [&](const std::string &text) {
        out.flush();
        err.append(std::string(ProgramName) + ": " + text + '\n');
        err.flush();
    };
    // What was written must have reached its file: a full disk or a closed pipe fails.
    auto finish = [&](int status) {
        if (!out.flush()) {
            message(std::string("write error: ") + std::strerror(out.failure()));
            return IoFailed;
        }
        return status;
    };
    auto usage = [&](const QString &why) {
        message(escaped(why.toStdString()) + "\nTry '" + std::string(ProgramName) + " --help'.");
        return finish(Refused);
    };

    QCommandLineParser parser;
    // Stardates and epochs are often negative: after the command nothing is an option.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption precisionOption({QStringLiteral("p"), QStringLiteral("precision")},
                                             QString(), QStringLiteral("digits"));
    const QCommandLineOption earthOption(QStringLiteral("earth"));
    const QCommandLineOption unixOption(QStringList{QStringLiteral("u"), QStringLiteral("unix")});
    const QCommandLineOption keepLinesOption(
        QStringList{QStringLiteral("k"), QStringLiteral("keep-lines")});
    parser.addOptions({precisionOption, earthOption, unixOption, keepLinesOption});

    if (!parser.parse(arguments))
        return usage(parser.errorText());
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        out.append(HelpText);
        return finish(0);
    }
    if (parser.isSet(version)) {
        out.append(std::string(ProgramName) + ' ' +
                   QCoreApplication::applicationVersion().toStdString() + '\n');
        return finish(0);
    }
    Settings settings;
    settings.unixTime = parser.isSet(unixOption);
    settings.keepLines = parser.isSet(keepLinesOption);
    if (parser.isSet(precisionOption)) {
        bool ok = false;
        settings.precision = parser.value(precisionOption).toInt(&ok);
        if (!ok || settings.precision < 0 || settings.precision > StardateValue::MaxPrecision)
            return usage(QStringLiteral("the precision is a whole number from 0 to 5"));
    }

    QStringList values = parser.positionalArguments();
    const QString command = values.isEmpty() ? QString() : values.takeFirst();
    settings.fromEarth = command == QLatin1String("from-earth");
    const bool printsEarth =
        command == QLatin1String("to-earth") ||
        (command.isEmpty() && (parser.isSet(earthOption) || settings.unixTime));
    const bool printsStardates = settings.fromEarth || (command.isEmpty() && !printsEarth);
    if (!command.isEmpty() && parser.isSet(earthOption))
        return usage(QStringLiteral("--earth prints now, and takes no command"));
    if (!command.isEmpty() && !settings.fromEarth && command != QLatin1String("to-earth"))
        return usage(QStringLiteral("unknown command %1")
                         .arg(QString::fromStdString(quoted(command.toStdString()))));
    if (parser.isSet(precisionOption) && !printsStardates)
        return usage(QStringLiteral("--precision sets the decimals of stardates; %1 prints "
                                    "Earth date-times")
                         .arg(command.isEmpty() ? QStringLiteral("--earth") : command));
    if (settings.unixTime && settings.fromEarth)
        return usage(QStringLiteral("--unix prints Earth instants; from-earth prints stardates"));
    // '--' right after the command ends the options, as it would before it.
    if (!values.isEmpty() && values.first() == QLatin1String("--"))
        values.removeFirst();

    Converter converter(out, err, settings);
    if (command.isEmpty()) {
        StardateValue now;
        now.setFromEarthMilliseconds(nowMSecs);
        if (printsEarth)
            converter.writeEarth(nowMSecs / 1000 - (nowMSecs % 1000 < 0 ? 1 : 0));
        else
            converter.writeStardate(now);
        return finish(0);
    }
    if (values.isEmpty())
        return usage(QStringLiteral("%1 needs something to convert").arg(command));

    bool readFailed = false;
    for (qsizetype i = 0; i < values.size() && out.failure() == 0; ++i) {
        if (values[i] == QLatin1String("-")) {
            if (const int error = readLines(in, out, converter)) {
                message(std::string("standard input: ") + std::strerror(error));
                readFailed = true;
            }
            continue;
        }
        const QByteArray value = values[i].toUtf8();
        const std::string_view text(value.constData(), std::size_t(value.size()));
        std::string_view rest = text;
        nextWord(rest);
        if (settings.fromEarth) {
            converter.fromEarth(trimmed(text), 0);
        } else if (!trimmed(rest).empty()) {
            // A stardate and epoch in one argument: the same text as a line of input.
            converter.line(text, 0);
        } else if (i + 1 < values.size() && values[i + 1] != QLatin1String("-")) {
            const QByteArray epoch = values[++i].toUtf8();
            converter.toEarth(
                trimmed(text),
                trimmed(std::string_view(epoch.constData(), std::size_t(epoch.size()))), 0);
        } else {
            converter.refuse(0, "stardate " + quoted(text) + " has no epoch");
        }
    }
    const int status = readFailed ? IoFailed : converter.anyRefused() ? Refused : 0;
    return finish(status);
}
