#include "clocktext.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QStyle>
#include <QtMath>
#include <optional>

namespace {

// A one-line label with nothing but plain text, which is all the clock writes.
bool isPlainLine(const QLabel *label, const QString &text)
{
    return label->frameWidth() == 0 && label->margin() == 0 && label->indent() <= 0 &&
           !label->wordWrap() && label->textFormat() != Qt::RichText &&
           label->textFormat() != Qt::MarkdownText && !Qt::mightBeRichText(text) &&
           label->pixmap().isNull() && !text.contains(QLatin1Char('\n')) &&
           !text.contains(QLatin1Char('&'));
}

// The part of the label a change from `old` to `text` repaints; none when the whole must.
std::optional<QRect> changedPlace(const QLabel *label, const QString &old, const QString &text)
{
    if (old.size() != text.size() || !label->isVisible() || !isPlainLine(label, old) ||
        !isPlainLine(label, text))
        return std::nullopt;
    const QFontMetricsF metrics(label->font());
    const qreal advance = metrics.horizontalAdvance(text);
    // A text of another width moves every glyph of a centred or right-aligned line.
    if (metrics.horizontalAdvance(old) != advance)
        return std::nullopt;
    qsizetype first = 0, last = text.size() - 1;
    while (old[first] == text[first])
        ++first;
    while (old[last] == text[last])
        --last;

    // Where the line starts, as QPainter::drawText places it in the label's contents.
    const QRectF contents = label->contentsRect();
    const int flags = int(QStyle::visualAlignment(Qt::LeftToRight, label->alignment()));
    qreal start = contents.x();
    if (flags & Qt::AlignRight)
        start += contents.width() - advance;
    else if (flags & Qt::AlignHCenter)
        start += (contents.width() - advance) / 2;
    const qreal left = start + metrics.horizontalAdvance(text, int(first));
    // The changed characters' own advances, which the font keeps, reach their end to within
    // a pair's kerning; the margin below covers that.
    qreal right = left;
    for (qsizetype i = first; i <= last; ++i)
        right += qMax(metrics.horizontalAdvance(text[i]), metrics.horizontalAdvance(old[i]));
    // Glyphs may reach past their advance, and pairs may be kerned: a tenth of the line's
    // height either side covers both, plus two pixels of antialiasing. The full height,
    // since outlines may reach above or below the line's box.
    const qreal margin = metrics.height() / 10 + 2;
    return QRect(qFloor(left - margin), 0, qCeil(right - left + 2 * margin) + 1, label->height()) &
           label->rect();
}

} // namespace

void setClockText(QLabel *label, const QString &text)
{
    const QString old = label->text();
    if (old == text)
        return;
    // A label whose updates are held back (by its page stack, while it switches pages) is
    // repainted whole when they come back; it needs nothing more.
    const std::optional<QRect> place =
        label->updatesEnabled() ? changedPlace(label, old, text) : std::nullopt;
    if (!place) {
        label->setText(text);
        return;
    }
    // QLabel asks for its whole contents to be repainted; hold that back and ask only for
    // the changed place. The label paints itself as always, clipped to that place. The flag
    // is set and cleared on the label alone: setUpdatesEnabled() would also mark the label
    // as held back on its own, and it would then stay blank when its page stack lets its
    // children update again after a page switch.
    label->setAttribute(Qt::WA_UpdatesDisabled, true);
    label->setText(text);
    label->setAttribute(Qt::WA_UpdatesDisabled, false);
    label->update(*place);
}

namespace {

const char *const FormStyle = "formStyleSheet";
const char *const FormFont = "formFont";
const char *const FittedLine = "fittedLine";

void fitText(QLabel *label, const QString &text);

// A page's labels are written before the page is laid out, so a line is fitted again
// whenever its label gets its final width.
class RefitOnResize : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            auto *label = static_cast<QLabel *>(watched);
            fitText(label, label->property(FittedLine).toString());
        }
        return false;
    }
};

void fitText(QLabel *label, const QString &text)
{
    const QString formStyle = label->property(FormStyle).toString();
    QFont font = label->property(FormFont).value<QFont>();
    const qreal room = label->contentsRect().width();
    const qreal width = QFontMetricsF(font).horizontalAdvance(text);

    QString style = formStyle;
    if (width > room && width > 0) {
        int pixels = qFloor(QFontInfo(font).pixelSize() * room / width);
        for (; pixels > 1; --pixels) {
            font.setPixelSize(pixels);
            if (QFontMetricsF(font).horizontalAdvance(text) <= room)
                break;
        }
        style += QStringLiteral(" font-size: %1px;").arg(qMax(pixels, 1));
    }
    if (label->styleSheet() != style)
        label->setStyleSheet(style);
    label->setText(text);
}

} // namespace

void setFittedText(QLabel *label, const QString &text)
{
    // The label's look as its form gave it, kept on the label the first time.
    if (!label->property(FormStyle).isValid()) {
        label->ensurePolished();
        label->setProperty(FormStyle, label->styleSheet());
        label->setProperty(FormFont, label->font());
        label->installEventFilter(new RefitOnResize(label));
    }
    label->setProperty(FittedLine, text);
    fitText(label, text);
}
