// The artwork generator against the pictures in the source tree: run afresh, it paints
// every picture of the 1x and the 2x set pixel for pixel as they are stored, and no stored
// picture is one it no longer paints.
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Picture paths below `root`, relative to it, in the folders the generator writes.
QStringList pictures(const QString &root, const QStringList &folders)
{
    QStringList found;
    for (const QString &folder : folders) {
        QDirIterator it(root + '/' + folder, {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next().mid(root.size() + 1);
    }
    found.sort();
    return found;
}

} // namespace

class TestArtwork : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void paintsWhatIsStored_data();
    void paintsWhatIsStored();
    void storesNothingElse();

private:
    QTemporaryDir out;
    const QString source = QStringLiteral(TOVIMAR_SOURCE_DIR);
    const QStringList folders{"resources/LCARS", "resources/TOS", "resources/ENT",
                              "resources/images", "data/icons"};
};

void TestArtwork::initTestCase()
{
    QVERIFY(out.isValid());
    // The generator letters with the program's faces, read from the tree it writes to.
    QVERIFY(QDir().mkpath(out.filePath("resources/fonts")));
    for (const char *font : {"LCARS.ttf", "CorporateCondensed.ttf", "CenturyGothic.ttf"})
        QVERIFY(QFile::copy(source + "/resources/fonts/" + font,
                            out.filePath(QStringLiteral("resources/fonts/") + font)));
    QProcess artgen;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    artgen.setProcessEnvironment(env);
    artgen.start(QStringLiteral(TOVIMAR_ARTGEN), {out.path()});
    QVERIFY(artgen.waitForFinished(300000));
    QCOMPARE(artgen.exitCode(), 0);
}

void TestArtwork::paintsWhatIsStored_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &path : pictures(out.path(), folders))
        QTest::newRow(qPrintable(path)) << path;
}

void TestArtwork::paintsWhatIsStored()
{
    QFETCH(QString, path);
    const QImage painted(out.filePath(path));
    const QImage stored(source + '/' + path);
    QVERIFY2(!stored.isNull(), "painted but not stored");
    QCOMPARE(stored.size(), painted.size());
    QCOMPARE(stored.hasAlphaChannel(), painted.hasAlphaChannel());
    // Premultiplied, as they are painted: taking the alpha out again rounds differently on
    // some processors, in nearly clear pixels.
    QVERIFY(stored.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
            painted.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void TestArtwork::storesNothingElse()
{
    QStringList painted = pictures(out.path(), folders);
    QVERIFY(painted.size() > 100);
    QCOMPARE(pictures(source, folders), painted);
}

QTEST_GUILESS_MAIN(TestArtwork)
#include "tst_artwork.moc"
