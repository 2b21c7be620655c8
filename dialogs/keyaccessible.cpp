#include "keyaccessible.h"
#include "buttonlabel.h"
#include "keycaptions.h"
#include "windowplace.h"

#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

namespace {

const char ReadoutProperty[] = "clockReadout";
const char CheckedProperty[] = "keyChecked";
const char ChoiceProperty[] = "keyIsChoice";
const char ValueProperty[] = "keyValue";

// The second key of an ENT function (the word under the code key) does what the first does;
// a screen reader meets the function once.
bool isTwinKey(const QObject *key)
{
    return key->objectName().endsWith(QLatin1String("_sub"));
}

std::function<void(const QLabel *)> &readoutListener()
{
    static std::function<void(const QLabel *)> listener;
    return listener;
}

QString captionOrText(const QLabel *label)
{
    if (!label->accessibleName().isEmpty())
        return label->accessibleName();
    const QString caption = keyCaption(label->objectName());
    if (!caption.isEmpty())
        return caption;
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText().simplified();
}

// Where a widget is to a screen reader: where the window system shows it, which under a
// reparenting window manager need not be where Qt last heard its window was.
QRect placedRect(const QWidget *widget)
{
    if (!widget->isVisible())
        return {};
    return QRect(screenPosition(widget), widget->size());
}

// A top-level window of the clock: the main window or one of the windows it opens.
class WindowAccessible : public QAccessibleWidget
{
public:
    WindowAccessible(QWidget *window, QAccessible::Role role) : QAccessibleWidget(window, role) {}

    QRect rect() const override { return placedRect(widget()); }
};

// A key: a push button named from the caption table, pressed as a click presses it. A key
// that is only a picture (nothing connected) is a named piece of text instead.
class KeyAccessible : public QAccessibleWidget
{
public:
    explicit KeyAccessible(ButtonLabel *key) : QAccessibleWidget(key, QAccessible::PushButton) {}

    ButtonLabel *key() const { return static_cast<ButtonLabel *>(widget()); }
    QRect rect() const override { return placedRect(widget()); }

    QAccessible::Role role() const override
    {
        if (!key()->hasAction())
            return QAccessible::StaticText;
        if (!key()->property(CheckedProperty).isValid())
            return QAccessible::PushButton;
        return key()->property(ChoiceProperty).toBool() ? QAccessible::RadioButton
                                                        : QAccessible::CheckBox;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return captionOrText(key());
        if (t == QAccessible::Value || t == QAccessible::Description) {
            const QString value = key()->property(ValueProperty).toString();
            if (!value.isEmpty())
                return value;
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const QVariant checked = key()->property(CheckedProperty);
        if (checked.isValid()) {
            state.checkable = true;
            state.checked = checked.toBool();
        }
        if (isTwinKey(key()))
            state.invisible = true;
        return state;
    }
    QStringList actionNames() const override
    {
        QStringList names;
        if (key()->hasAction() && key()->isEnabled())
            names << pressAction();
        if (key()->focusPolicy() != Qt::NoFocus)
            names << setFocusAction();
        return names;
    }
    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction()) {
            // From the event loop, as QAbstractButton does: a key that opens a window runs
            // the window's own loop, and the screen reader's call would wait for it to close.
            if (key()->hasAction() && key()->isEnabled())
                QMetaObject::invokeMethod(key(), &ButtonLabel::press, Qt::QueuedConnection);
        } else if (actionName == setFocusAction()) {
            // Focus given by a screen reader is the keyboard's: the key wears its mark, and
            // Return presses it.
            if (key()->focusPolicy() != Qt::NoFocus) {
                key()->window()->setAttribute(Qt::WA_KeyboardFocusChange);
                key()->setFocus(Qt::OtherFocusReason);
                key()->update();
            }
        }
    }
    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (actionName == pressAction())
            return {QStringLiteral("Return")};
        return {};
    }
};

// Every other label: a read-out of the clock (named by what it shows, its value what it
// shows now), a link (pressed, it opens its address as a click on it does), or plain text.
// A label's interface is made once, perhaps before the window says what the label is, so
// it decides each time it is asked.
class LabelAccessible : public QAccessibleWidget
{
public:
    explicit LabelAccessible(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QLabel *label() const { return static_cast<QLabel *>(widget()); }
    QRect rect() const override { return placedRect(widget()); }
    bool isLink() const { return !isReadout(label()) && label()->openExternalLinks(); }

    QAccessible::Role role() const override
    {
        return isLink() ? QAccessible::Link : QAccessible::StaticText;
    }
    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return isReadout(label()) ? label()->accessibleName() : captionOrText(label());
        case QAccessible::Value:
        case QAccessible::Description:
            if (isReadout(label()))
                return label()->text();
            if (isLink())
                return link().toString();
            break;
        default:
            break;
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        if (!isLink())
            return QAccessibleWidget::actionNames();
        return {pressAction(), setFocusAction()};
    }
    void doAction(const QString &actionName) override
    {
        if (!isLink())
            return QAccessibleWidget::doAction(actionName);
        if (actionName == pressAction()) {
            const QUrl url = link();
            if (url.isValid())
                QDesktopServices::openUrl(url);
        } else if (actionName == setFocusAction()) {
            label()->setFocus(Qt::OtherFocusReason);
        }
    }
    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (isLink() && actionName == pressAction())
            return {QStringLiteral("Return")};
        return {};
    }

private:
    // The one link the label holds.
    QUrl link() const
    {
        QTextDocument document;
        document.setHtml(label()->text());
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isAnchor())
                    return QUrl(it.fragment().charFormat().anchorHref());
        return {};
    }
};

QAccessibleInterface *interfaceFor(const QString &className, QObject *object)
{
    // The clock's own window is a window to a screen reader, not a filler inside one.
    if (className == QLatin1String("MainWidget"))
        return new WindowAccessible(static_cast<QWidget *>(object), QAccessible::Window);
    // The information and full-screen windows are dialogs; told where they really are.
    if (className == QLatin1String("ThemedDialog"))
        return new WindowAccessible(static_cast<QWidget *>(object), QAccessible::Dialog);
    if (className == QLatin1String("ButtonLabel"))
        return new KeyAccessible(static_cast<ButtonLabel *>(object));
    if (className == QLatin1String("QLabel"))
        return new LabelAccessible(static_cast<QLabel *>(object));
    return nullptr;
}

} // namespace

void installKeyAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
}

void markAsReadout(QLabel *label)
{
    label->setProperty(ReadoutProperty, true);
}

bool isReadout(const QLabel *label)
{
    return label->property(ReadoutProperty).toBool();
}

void setReadoutListener(std::function<void(const QLabel *)> listener)
{
    readoutListener() = std::move(listener);
}

void announceReadout(QLabel *label)
{
    if (readoutListener())
        readoutListener()(label);
    QAccessibleValueChangeEvent value(label, label->text());
    QAccessible::updateAccessibility(&value);
    QAccessibleEvent description(label, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}

void setKeyChosen(QWidget *key, bool chosen)
{
    key->setProperty(ChoiceProperty, true);
    setKeyChecked(key, chosen);
}

void setKeyChecked(QWidget *key, bool checked)
{
    const QVariant before = key->property(CheckedProperty);
    if (before.isValid() && before.toBool() == checked)
        return;
    key->setProperty(CheckedProperty, checked);
    QAccessible::State changed;
    changed.checked = true;
    if (!before.isValid())
        changed.checkable = true;
    QAccessibleStateChangeEvent event(key, changed);
    QAccessible::updateAccessibility(&event);
}

void setKeyValue(QWidget *key, const QString &value)
{
    if (key->property(ValueProperty).toString() == value)
        return;
    key->setProperty(ValueProperty, value);
    QAccessibleEvent description(key, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}
