// A shown main window on a look's Big page with one option panel opened by its own key,
// driven like a person would: keys clicked, fields typed into, cues heard.
#pragma once

#include "applicationfonts.h"
#include "buttonlabel.h"
#include "mainwidgetprobe.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

class PanelFixture
{
public:
    // The stored settings the window starts from (keys as in the settings file).
    explicit PanelFixture(const QVariantMap &stored = {})
    {
        QSettings settings = scratch.open();
        for (auto it = stored.begin(); it != stored.end(); ++it)
            settings.setValue(it.key(), it.value());
    }

    // Opens the window on the Big page of `theme` and clicks the panel's key
    // ("Convert", "Display" or "Mode"). Cues heard from then on are recorded.
    MainWidget &open(const QString &theme, const QString &panel)
    {
        // The faces the program registers at its start: what fits a field depends on them.
        static const bool facesRegistered = [] {
            ApplicationFonts().registerFaces();
            return true;
        }();
        Q_UNUSED(facesRegistered);
        window = std::make_unique<MainWidget>();
        MainWidgetProbe probe(*window);
        probe.setTheme(theme);
        probe.showPage(theme == "LCARS" ? 1 : theme == "TOS" ? 4 : 7);
        window->show();
        cueSpy = std::make_unique<QSignalSpy>(&probe.soundPlayer(), &SoundPlayer::cueRequested);
        if (!panel.isEmpty())
            click("pb_" + theme + "_" + panel);
        cueSpy->clear();
        return *window;
    }
    MainWidgetProbe probe() const { return MainWidgetProbe(*window); }

    void click(const QString &key)
    {
        auto *label = window->findChild<ButtonLabel *>(key);
        QVERIFY2(label, qPrintable("no key " + key));
        QVERIFY2(label->isVisible(), qPrintable(key + " is hidden"));
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    }
    QLineEdit *field(const QString &name) const { return window->findChild<QLineEdit *>(name); }
    // Replaces what the field holds by typing, as a person would.
    void type(const QString &name, const QString &text)
    {
        QLineEdit *edit = field(name);
        QVERIFY2(edit, qPrintable("no field " + name));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    template <typename T = QWidget> T *widget(const QString &name) const
    {
        return window->findChild<T *>(name);
    }
    QString style(const QString &name) const
    {
        const QWidget *w = widget(name);
        return w ? w->styleSheet() : QStringLiteral("<no widget %1>").arg(name);
    }
    QString text(const QString &name) const
    {
        const auto *label = widget<QLabel>(name);
        return label ? label->text() : QStringLiteral("<no label %1>").arg(name);
    }
    // What keys and labels show: object name to text, or to "style:" and a style sheet.
    void compareShown(const QVariantMap &shown) const
    {
        for (auto it = shown.begin(); it != shown.end(); ++it) {
            const QString expected = it.value().toString();
            if (expected.startsWith("style:"))
                QCOMPARE(style(it.key()), expected.mid(6));
            else
                QCOMPARE(text(it.key()), expected);
        }
    }
    int optionPage(const QString &theme) const
    {
        return widget<QStackedWidget>("stackedWidget_" + theme + "_options")->currentIndex();
    }
    int page() const { return widget<QStackedWidget>("stackedWidget")->currentIndex(); }

    QStringList cues() const
    {
        QStringList heard;
        for (const QList<QVariant> &cue : *cueSpy)
            heard << cue.at(0).toString();
        return heard;
    }
    QStringList storedKeys() const { return scratch.storedKeys(); }
    QSettings stored() const { return scratch.open(); }
    ScratchSettings &settings() { return scratch; }

private:
    ScratchSettings scratch;
    std::unique_ptr<MainWidget> window;
    std::unique_ptr<QSignalSpy> cueSpy;
};

// The page of a look's Big, Small and Mini sizes in the main stack.
inline int pageOf(const QString &theme, const QString &size)
{
    const int look = theme == "LCARS" ? 0 : theme == "TOS" ? 1 : 2;
    const int place = size == "SMALL" ? 0 : size == "BIG" ? 1 : 2;
    return look * 3 + place;
}
