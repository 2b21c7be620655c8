#include "clocktext.h"

#include <QGlyphRun>
#include <QLabel>
#include <QRawFont>
#include <QStyle>
#include <QTextLayout>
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

// The text laid out on one line as QPainter::drawText lays it out in the label: where its
// glyphs draw depends only on its width, the label's contents and its alignment.
class LaidOutLine
{
public:
    LaidOutLine(const QLabel *label, const QString &text) : layout(text, label->font())
    {
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(0x01000000); // unbounded, as for a label without word wrap
        layout.endLayout();
        advance = line.horizontalAdvance();

        // Only the line's left end matters: the changed place spans the label's height.
        const QRectF contents = label->contentsRect();
        const int flags = int(QStyle::visualAlignment(Qt::LeftToRight, label->alignment()));
        qreal x = 0;
        if (flags & Qt::AlignRight)
            x = contents.width() - advance;
        else if (flags & Qt::AlignHCenter)
            x = (contents.width() - advance) / 2;
        origin = QPointF(contents.x() + x, contents.y());
    }

    qreal advance = 0;

    // Where the glyphs of characters [from, from + length) draw, in label coordinates.
    QRectF inkOf(int from, int length)
    {
        QRectF ink;
        for (const QGlyphRun &run : layout.glyphRuns(from, length)) {
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < glyphs.size(); ++i)
                ink |= run.rawFont().boundingRect(glyphs[i]).translated(positions[i] + origin);
        }
        return ink;
    }

private:
    QTextLayout layout;
    QPointF origin;
};

// The part of the label a change from `old` to `text` repaints; none when the whole must.
std::optional<QRect> changedPlace(const QLabel *label, const QString &old, const QString &text)
{
    if (old.size() != text.size() || !label->isVisible() || !isPlainLine(label, old) ||
        !isPlainLine(label, text))
        return std::nullopt;
    qsizetype first = 0, last = text.size() - 1;
    while (old[first] == text[first])
        ++first;
    while (old[last] == text[last])
        --last;
    LaidOutLine before(label, old), after(label, text);
    // A text of another width moves every glyph of a centred or right-aligned line.
    if (before.advance != after.advance)
        return std::nullopt;
    const int from = int(first), length = int(last - first + 1);
    const QRectF ink = before.inkOf(from, length) | after.inkOf(from, length);
    if (ink.isEmpty())
        return std::nullopt;
    // Two pixels either side for antialiasing and rounding; the full height, since the
    // outlines of a line may reach above or below its box.
    return QRect(qFloor(ink.left()) - 2, 0, qCeil(ink.right()) - qFloor(ink.left()) + 5,
                 label->height()) &
           label->rect();
}

} // namespace

void setClockText(QLabel *label, const QString &text)
{
    const QString old = label->text();
    if (old == text)
        return;
    const std::optional<QRect> place = changedPlace(label, old, text);
    if (!place) {
        label->setText(text);
        return;
    }
    // QLabel asks for its whole contents to be repainted; hold that back and ask only for
    // the changed place. The label paints itself as always, clipped to that place.
    label->setUpdatesEnabled(false);
    label->setText(text);
    label->setAttribute(Qt::WA_UpdatesDisabled, false); // unlike setUpdatesEnabled: no repaint
    label->update(*place);
}
