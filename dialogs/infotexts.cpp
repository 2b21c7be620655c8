#include "infotexts.h"
#include "buildinfo.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>

namespace InfoTexts {

namespace {

constexpr qreal DocumentMargin = 4; // QTextDocument's own margin around the text
constexpr int LcarsSideMargin = 10; // the LCARS credits' left and right paragraph margins
constexpr qreal SafetyPx = 2;       // keeps a full row from wrapping on rounding
constexpr int MinimumDots = 3;      // fewer would not read as a leader
constexpr int MaximumDots = 400;    // more than any page is wide

QDate releaseDate()
{
    return QDate::fromString(QString::fromLatin1(BuildInfo::releaseDate), Qt::ISODate);
}

QString linkStyle(const LabelLook &look)
{
    return QStringLiteral("color:%1; text-decoration:%2;")
        .arg(look.linkColour,
             look.underlinedLinks ? QStringLiteral("underline") : QStringLiteral("none"));
}

QString link(const QString &url, const QString &text, const LabelLook &look)
{
    return QStringLiteral("<a href=\"%1\" style=\"%2\">%3</a>")
        .arg(url.toHtmlEscaped(), linkStyle(look), text.toHtmlEscaped());
}

// A small document of paragraphs without margins, one per line.
QString lines(const QString &font, const QStringList &htmlLines)
{
    QString html = QStringLiteral("<html><body style=\"font-family:%1;\">").arg(font);
    for (const QString &line : htmlLines)
        html += QStringLiteral("<p style=\"margin:0px; line-height:90%;\">%1</p>").arg(line);
    return html + QStringLiteral("</body></html>");
}

QString rightsLine()
{
    return QStringLiteral("COPYRIGHT &copy; %1 %2").arg(releaseDate().year()).arg(authors());
}

// ---- the scrolling documents

struct Margins
{
    int top = 0;
    int bottom = 0;
    int side = 0;
    int indent = 0;
};

QString paragraph(const QString &html, const Margins &m, bool centred = false)
{
    return QStringLiteral("<p%1 style=\"margin-top:%2px; margin-bottom:%3px; margin-left:%4px; "
                          "margin-right:%4px; text-indent:%5px; white-space:pre-wrap;\">%6</p>\n")
        .arg(centred ? QStringLiteral(" align=\"center\"") : QString())
        .arg(m.top)
        .arg(m.bottom)
        .arg(m.side)
        .arg(m.indent)
        .arg(html.isEmpty() ? QStringLiteral("<br />") : html);
}

QString blankParagraphs(int count, const Margins &m)
{
    QString html;
    for (int i = 0; i < count; ++i)
        html += paragraph(QString(), m, true);
    return html;
}

QString heading(DocumentLook look, const QString &text)
{
    return look == DocumentLook::Lcars ? QStringLiteral("&minus; %1 &minus;").arg(text)
                                       : QStringLiteral("- %1 -").arg(text);
}

QString document(DocumentLook look, const QString &title, const QString &body)
{
    const QString font = look == DocumentLook::Lcars
                             ? QStringLiteral("'LCARS', 'Helvetica LT UltraCompressed'; "
                                              "font-size:16pt")
                             : QStringLiteral("'Corporate Condensed'; font-size:10pt");
    return QStringLiteral("<html><head><title>%1</title></head><body style=\"font-family:%2;\">\n"
                          "%3</body></html>")
        .arg(title, font, body);
}

// One row of the credits: a role and the name credited with it. A row without a role
// continues the one above; a row without a name is a heading; neither, an empty row.
struct CreditRow
{
    const char *role;
    const char *name;
};

constexpr CreditRow Credits[] = {
    {"PROGRAMMER: ", "THE TOVIMAR DEVELOPERS"},
    {"STARDATE TIME SYSTEM DESIGNER: ", "THE TOVIMAR DEVELOPERS"},
    {"THEME DESIGNER:", ""},
    {"\tLCARS: ", "THE TOVIMAR DEVELOPERS"},
    {"\tTOS: ", "THE TOVIMAR DEVELOPERS"},
    {"\tENT: ", "THE TOVIMAR DEVELOPERS"},
    {"GRAPHICS DESIGNER: ", "THE TOVIMAR DEVELOPERS"},
    {"SOUND CONTRIBUTORS: ", "THE TOVIMAR DEVELOPERS"},
    {"", "ALL CUES SYNTHESISED IN-HOUSE"},
    {"", ""},
    {"CONTRIBUTIONS: ", "QT 6 (LGPL 3)"},
    {"", "ANTONIO FONT (SIL OFL 1.1)"},
    {"", "ROBOTO CONDENSED FONT (APACHE 2.0)"},
    {"", "TEX GYRE ADVENTOR FONT (GUST LICENSE)"},
    {"", "FONTTOOLS (MIT)"},
    {"", "DEBIAN 12"},
    {"", ""},
    {"SPECIAL THANKS TO: ", "THE QT PROJECT"},
    {"", "THE ANTONIO PROJECT AUTHORS, GOOGLE"},
    {"", "B. JACKOWSKI & J. M. NOWACKI"},
    {"", ""},
    {"PERSONAL THANKS TO: ", "YOU, FOR RUNNING TOVIMAR"},
};

// Lays the credit rows out as text lines whose dots end at the right edge. Each row is
// tried in a document of the page's width, so tabs, kerning and the paragraph margins
// count exactly as they will on the page.
class RowFitter
{
public:
    RowFitter(DocumentLook look, int pageWidth, const Margins &margins)
        : look(look), margins(margins), room(rowWidth(look, pageWidth) - SafetyPx)
    {
        trial.setTextWidth(pageWidth);
    }

    QStringList lay(const CreditRow &row)
    {
        const QString role = QString::fromLatin1(row.role);
        const QString name = QString::fromLatin1(row.name);
        if (name.isEmpty())
            return {role};
        const QString tail = QLatin1Char(' ') + name;
        const int dots = dotsToFill(role, tail);
        if (dots >= MinimumDots || role.isEmpty())
            return {role + QString(std::max(dots, 1), QLatin1Char('.')) + tail};
        // Too long for one row: the role ends in "...", the name follows on its own.
        return {role.trimmed() + QStringLiteral("..."),
                QString(std::max(dotsToFill(QString(), tail), 1), QLatin1Char('.')) + tail};
    }

private:
    bool fits(const QString &text)
    {
        trial.setHtml(document(look, QString(), paragraph(text.toHtmlEscaped(), margins)));
        trial.size(); // lays the document out
        const QTextLayout *layout = trial.firstBlock().layout();
        return layout->lineCount() == 1 && layout->lineAt(0).naturalTextWidth() <= room;
    }

    // The most dots that keep the row on one line within the room, found by halving.
    int dotsToFill(const QString &role, const QString &tail)
    {
        int low = 0;
        int high = MaximumDots;
        if (!fits(role + tail))
            return 0;
        while (low < high) {
            const int mid = (low + high + 1) / 2;
            if (fits(role + QString(mid, QLatin1Char('.')) + tail))
                low = mid;
            else
                high = mid - 1;
        }
        return low;
    }

    DocumentLook look;
    Margins margins;
    qreal room;
    QTextDocument trial;
};

} // namespace

QString authors()
{
    return QStringLiteral("THE TOVIMAR DEVELOPERS");
}

QString versionLine()
{
    return QStringLiteral("VERSION: %1").arg(QLatin1String(BuildInfo::version));
}

QString releaseDateLine()
{
    return QStringLiteral("RELEASE DATE: %1")
        .arg(QLocale::c().toString(releaseDate(), QStringLiteral("MMMM d, yyyy")).toUpper());
}

namespace {

QUrl configuredOrReadme(const char *configured)
{
    if (*configured)
        return QUrl(QString::fromUtf8(configured));
    const QString installed = QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral("../share/doc/tovimar/README.md"));
    if (QFileInfo(installed).isFile())
        return QUrl::fromLocalFile(QDir::cleanPath(installed));
    return QUrl::fromLocalFile(QString::fromUtf8(BuildInfo::installedReadme));
}

} // namespace

QUrl websiteUrl()
{
    return configuredOrReadme(BuildInfo::websiteUrl);
}

QUrl feedbackUrl()
{
    return configuredOrReadme(BuildInfo::feedbackUrl);
}

QString websiteLink(const LabelLook &look)
{
    const QUrl url = websiteUrl();
    // A build that points the link at a local file must not call it a website.
    const bool online = url.scheme().startsWith(QLatin1String("http"));
    const QString text =
        online ? QStringLiteral("ONLINE DOCUMENTATION & INFORMATION WEBSITE")
               : QStringLiteral("DOCUMENTATION & INFORMATION: %1").arg(url.fileName().toUpper());
    return lines(look.font, {link(url.toString(), text, look)});
}

QString feedbackNotice(const LabelLook &look)
{
    const QUrl url = feedbackUrl();
    // The README says what a report needs and where it goes, under its own heading.
    const QString where =
        url.scheme() == QLatin1String("mailto")
            ? QStringLiteral("PLEASE EMAIL ") + link(url.toString(), url.path(), look)
        : url.isLocalFile()
            ? QStringLiteral("PLEASE SEE ") +
                  link(url.toString(),
                       url.fileName().toUpper() + QStringLiteral(", \"REPORTING A BUG\""), look)
            : QStringLiteral("PLEASE SEE ") +
                  link(url.toString(),
                       url.fileName().isEmpty() ? url.toString() : url.fileName().toUpper(), look);
    return lines(look.font,
                 {QStringLiteral("TO REPORT BUGS, PROVIDE FEEDBACK OR SUGGESTIONS"), where});
}

QString legalNotice(const QString &font, int lineCount)
{
    if (lineCount == 2)
        return lines(font, {rightsLine() + QStringLiteral(". TOVIMAR IS NOT ENDORSED,"),
                            QStringLiteral("SPONSORED BY OR AFFILIATED WITH THE OWNERS OF THE "
                                           "FICTION WHOSE TERMS IT USES.")});
    return lines(font, {rightsLine(),
                        QStringLiteral("TOVIMAR IS NOT ENDORSED, SPONSORED BY OR AFFILIATED"),
                        QStringLiteral("WITH THE OWNERS OF THE FICTION WHOSE TERMS IT USES.")});
}

QString rightsNotice(const QString &font)
{
    return lines(font,
                 {QStringLiteral("COPYRIGHT &copy; %1").arg(releaseDate().year()), authors()});
}

qreal rowWidth(DocumentLook look, int pageWidth)
{
    const int sides = look == DocumentLook::Lcars ? 2 * LcarsSideMargin : 0;
    return pageWidth - 2 * DocumentMargin - sides;
}

namespace {

QString fitCreditsDocument(DocumentLook look, int pageWidth)
{
    const bool lcars = look == DocumentLook::Lcars;
    // LCARS rows sit close together, the others apart; the LCARS lead-in, heading and first
    // row keep a gap above.
    const Margins opening = lcars ? Margins{10, 0, LcarsSideMargin, 0} : Margins{10, 10, 0, 0};
    const Margins row = lcars ? Margins{0, 0, LcarsSideMargin, 0} : Margins{10, 10, 0, 0};

    QString body = blankParagraphs(lcars ? 7 : 10, opening);
    body += paragraph(heading(look, QStringLiteral("TOVIMAR")), opening, true);
    RowFitter fitter(look, pageWidth, row);
    bool first = true;
    for (const CreditRow &credit : Credits) {
        for (const QString &line : fitter.lay(credit)) {
            body += paragraph(line.toHtmlEscaped(), first ? opening : row);
            first = false;
        }
    }
    body += blankParagraphs(9, row);
    return document(look, QStringLiteral("CREDITS"), body);
}

// Fitting lays each row out a dozen times, some five hundred layouts for the three looks
// of a credits window, and was most of the time the window took to open. The result
// depends only on the look, the page width and the faces it is measured in, so it is
// kept, and forgotten when the fonts change.
QHash<QString, QString> &fittedCredits()
{
    static QHash<QString, QString> fitted;
    static QPointer<QGuiApplication> watched;
    if (watched != qGuiApp) {
        fitted.clear();
        watched = qGuiApp;
        if (watched)
            QObject::connect(watched, &QGuiApplication::fontDatabaseChanged, watched,
                             [] { fitted.clear(); });
    }
    return fitted;
}

} // namespace

QString creditsDocument(DocumentLook look, int pageWidth)
{
    // Points become pixels at the primary screen's resolution, in the application's font.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QString key = QStringLiteral("%1 %2 %3 %4")
                            .arg(int(look))
                            .arg(pageWidth)
                            .arg(screen ? screen->logicalDotsPerInchY() : 0.0)
                            .arg(QGuiApplication::font().key());
    QHash<QString, QString> &fitted = fittedCredits();
    auto found = fitted.constFind(key);
    if (found == fitted.constEnd())
        found = fitted.insert(key, fitCreditsDocument(look, pageWidth));
    return *found;
}

QString specificationDocument(DocumentLook look)
{
    static const char *const rules[] = {
        "ONE STARDATE IS 1,158,271,603,020,000 PERIODS OF THE RADIATION CORRESPONDING TO THE "
        "TRANSITION BETWEEN THE TWO HYPERFINE LEVELS OF THE GROUND STATE OF THE CAESIUM-133 "
        "ATOM, THAT IS 126,000 SI SECONDS.",
        "THE STARDATE WITHIN AN EPOCH LIES IN THE RANGE FROM 0 INCLUSIVE TO 100,000 EXCLUSIVE, "
        "[0,100000).",
        "ONE EPOCH IS 100,000 STARDATES AND IS ALWAYS A WHOLE NUMBER.",
        "EPOCH 0, STARDATE 0 IS JANUARY 1, 2161, 00:00:00 UTC ON EARTH; THIS INSTANT IS CALLED "
        "THE BASEDATE.",
        "EPOCHS AND STARDATES MAY BE POSITIVE OR NEGATIVE RELATIVE TO THE BASEDATE.",
        "A CONVERSION FROM STARDATE TIME INTO ANOTHER TIME SYSTEM THAT HAS A TIME ZONE (OR AN "
        "EQUIVALENT PARAMETER) IS ALWAYS MADE INTO THAT SYSTEM'S UNIVERSAL OR COMMONLY "
        "ACCEPTED TIME ZONE.",
    };
    static const char *const note =
        "STARDATE TIME HAS NO TIME-ZONE PARAMETER, SO EVERY CONVERSION TO EARTH TIME IS MADE "
        "INTO UTC.";
    static const char *const facts[] = {
        "AN EARTH YEAR OF 365.2425 DAYS EQUALS 250.452 STARDATES.",
        "AN EARTH SECOND IS ABOUT 0.00000793650793651 STARDATES.",
        "ONE EPOCH IS ABOUT 399 YEARS 101 DAYS 13 HOURS 49 MINUTES AND 12 SECONDS OF EARTH "
        "TIME.",
        "ONE STARDATE EQUALS 35 EARTH HOURS.",
        "0.00001 STARDATES EQUAL 1.26 EARTH SECONDS.",
    };
    const Margins plain{10, 10, 0, 0};
    const Margins rule{10, 10, 0, 50};
    const int blanks = look == DocumentLook::Lcars ? 7 : 10;
    auto bullet = [&](const char *text) {
        return paragraph(QStringLiteral("* ") + QString::fromLatin1(text).toHtmlEscaped(), plain);
    };

    QString body = blankParagraphs(blanks, plain);
    body += paragraph(heading(look, QStringLiteral("STARDATE TIME SYSTEM SPECIFICATION, FINAL")),
                      plain, true);
    int number = 0;
    for (const char *text : rules)
        body += paragraph(
            QStringLiteral("%1. %2").arg(++number).arg(QString::fromLatin1(text).toHtmlEscaped()),
            rule);
    body += paragraph(heading(look, QStringLiteral("NOTE")), plain, true);
    body += bullet(note);
    body += paragraph(heading(look, QStringLiteral("QUICK FACTS")), plain, true);
    for (const char *text : facts)
        body += bullet(text);
    body += blankParagraphs(blanks, plain);
    return document(look, QStringLiteral("CREDITS"), body);
}

} // namespace InfoTexts
