/*
 * Tests a font box that lists the machine's public font families and the delegate that draws its
 * rows. The box is checked against the live font database, including a family that is added and
 * removed while the box exists. The delegate is tested mostly through static functions that take
 * plain values: the font that fits a row, the writing system of the interface language, and the
 * writing system for which a family needs a sample beside its name. Those decisions are
 * table-driven, so their results do not depend on the installed fonts.
 */
#include "editors/FontComboBox.h"
#include "editors/FontFamilyDelegate.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QListView>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QtTest>

using WritingSystems = QList<QFontDatabase::WritingSystem>;
// Qt has to know these enums as meta types before they can be columns of a test table.
Q_DECLARE_METATYPE(QFontDatabase::WritingSystem)
Q_DECLARE_METATYPE(QLocale::Script)

namespace {

// A face of its own for the test: the build's Open Sans with its family renamed in the name
// table, so that adding it really adds a family the machine does not have.
const QString renamedFamily = QStringLiteral("Brim Sans");

// Returns the font file's bytes with the family name replaced, or an empty array if the file
// cannot be opened. The two names must have the same length, here nine characters: the font's
// tables are found by offset, so a longer or shorter name would shift what follows it.
QByteArray renamedFont()
{
    QFile file(QStringLiteral("/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    const QByteArray from = QByteArrayLiteral("Open Sans");
    const QByteArray to = renamedFamily.toLatin1();
    QByteArray from16;
    QByteArray to16;
    for (int i = 0; i < from.size(); ++i) {
        // The name is stored in two ways, as single bytes and as big-endian 16-bit characters. The
        // second form is built here by putting a zero byte before each letter: "Op" becomes 0,
        // 'O', 0, 'p'.
        from16 += '\0';
        from16 += from.at(i);
        to16 += '\0';
        to16 += to.at(i);
    }
    bytes.replace(from16, to16);
    bytes.replace(from, to);
    return bytes;
}

// The list the box should show: the database's families in the database's order, without the
// private ones.
QStringList publicFamilies()
{
    QStringList kept;
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families)
        if (!QFontDatabase::isPrivateFamily(family))
            kept << family;
    return kept;
}

// Reads the rows straight from the model, which has to be a QStringListModel for the cast to
// succeed.
QStringList listed(const FontComboBox& box)
{
    return qobject_cast<QStringListModel*>(box.model())->stringList();
}

} // namespace

class TestFontComboBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsPublicFamiliesInDatabaseOrder();
    void choiceEmitsOnce();
    void installedAndRemovedFonts();
    void sizes();
    void latinFaceShowsItsName();
    void rowsFitTwentyFivePixels_data();
    void rowsFitTwentyFivePixels();
    void uiLanguageWritingSystem_data();
    void uiLanguageWritingSystem();
    void familyWritingSystem_data();
    void familyWritingSystem();
};

void TestFontComboBox::listsPublicFamiliesInDatabaseOrder()
{
    FontComboBox box;
    // Without this, two empty lists would compare equal and the test would prove nothing.
    QVERIFY(!publicFamilies().isEmpty());
    QCOMPARE(listed(box), publicFamilies());
    QCOMPARE(box.count(), int(publicFamilies().size()));
}

void TestFontComboBox::choiceEmitsOnce()
{
    FontComboBox box;
    QVERIFY(box.count() > 1);
    QSignalSpy changed(&box, &FontComboBox::currentFontChanged);
    // A row that is not the current one, since choosing the current row would change nothing.
    const int other = box.currentIndex() == 0 ? 1 : 0;
    const QString family = box.itemText(other);
    box.setCurrentIndex(other);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QFont>().families(), QStringList{family});
    QCOMPARE(box.currentFont().families(), QStringList{family});

    // Choosing the same family again, by row or by text, must not emit a second time.
    box.setCurrentIndex(other);
    box.setCurrentText(family);
    QCOMPARE(changed.count(), 1);
}

void TestFontComboBox::installedAndRemovedFonts()
{
    // Through a file: the machine's font configuration reads added fonts from files only.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BrimSans-Regular.ttf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Also catches a source font that could not be read, since renamedFont() is then empty and 0
    // bytes are written.
    QVERIFY(file.write(renamedFont()) > 1000);
    file.close();
    // The family must be absent at first, or finding it later would not show that the box noticed
    // the new font.
    QVERIFY(!QFontDatabase::families().contains(renamedFamily));

    FontComboBox box;
    // The last row is chosen because a family inserted before it moves it down. The box then has
    // to follow the family and not the row number.
    const int chosen = box.count() - 1;
    const QString family = box.itemText(chosen);
    box.setCurrentIndex(chosen);
    QSignalSpy changed(&box, &FontComboBox::currentFontChanged);
    QSignalSpy resets(box.model(), &QAbstractItemModel::modelReset);

    const int id = QFontDatabase::addApplicationFont(path);
    QVERIFY(id >= 0);
    // A failing check returns from the function at once. The guard still removes the font, so
    // later test functions do not see it.
    auto removeFont = qScopeGuard([id] { QFontDatabase::removeApplicationFont(id); });
    // The box may refresh its list on a later turn of the event loop, so this check waits and
    // tries again.
    QTRY_VERIFY(listed(box).contains(renamedFamily));
    QCOMPARE(listed(box), publicFamilies());
    QCOMPARE(box.currentText(), family);
    QCOMPARE(box.currentIndex(), int(listed(box).indexOf(family)));
    // The list was rebuilt but the chosen family stayed the same, so listeners must hear of no
    // font change.
    QCOMPARE(changed.count(), 0);
    QVERIFY(resets.count() >= 1);

    // The new family chosen, then removed: the view hears of it and nothing points past the end.
    box.setCurrentIndex(box.findText(renamedFamily));
    QCOMPARE(box.currentFont().families(), QStringList{renamedFamily});
    const int resetsBefore = int(resets.count());
    // The font is removed by hand next, so the guard must not remove it a second time.
    removeFont.dismiss();
    QVERIFY(QFontDatabase::removeApplicationFont(id));
    QTRY_VERIFY(!listed(box).contains(renamedFamily));
    // The model has to announce the removal with another reset, or the view could keep rows that
    // no longer exist.
    QVERIFY(resets.count() > resetsBefore);
    QCOMPARE(box.view()->model()->rowCount(), box.count());
    QVERIFY(box.currentIndex() >= 0 && box.currentIndex() < box.count());
    QCOMPARE(box.currentText(), box.itemText(box.currentIndex()));
    QVERIFY(box.currentText() != renamedFamily);
}

void TestFontComboBox::sizes()
{
    FontComboBox box;
    QCOMPARE(box.sizeHint().width(), 100);
    QCOMPARE(box.minimumSizeHint().width(), 20);
    // The qualified call goes round the box's own size hint, whose width is fixed at 100, to get
    // the height a plain combo box would have.
    QCOMPARE(box.minimumSizeHint().height(), box.QComboBox::sizeHint().height());
    // The open list is kept at least as wide as its contents ask for, although the box itself can
    // shrink to 20 pixels.
    QCOMPARE(box.view()->minimumWidth(), box.view()->sizeHint().width());
    auto* list = qobject_cast<QListView*>(box.view());
    QVERIFY(list && list->uniformItemSizes());
}

void TestFontComboBox::latinFaceShowsItsName()
{
    // Open Sans is a build requirement: Latin, Greek and Cyrillic, nothing that calls for a sample.
    const QString family = QStringLiteral("Open Sans");
    QVERIFY(QFontDatabase::families().contains(family));
    QStyleOptionViewItem option;
    // The option starts with a different family, so the check below shows that the family was
    // replaced while the pixel size of 13 was kept.
    option.font.setFamilies({QStringLiteral("DejaVu Serif")});
    option.font.setPixelSize(13);
    const FontFamilyDelegate::Preview preview = FontFamilyDelegate::familyPreview(option, family);
    QCOMPARE(preview.displayFont.families(), QStringList{family});
    QCOMPARE(preview.displayFont.pixelSize(), 13);
    QCOMPARE(preview.familyFont.families(), QStringList{family});
    QVERIFY(preview.sample.isEmpty());
}

void TestFontComboBox::rowsFitTwentyFivePixels_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<bool>("shrinks");

    QFont pixels;
    pixels.setPixelSize(60);
    QFont points;
    points.setPointSize(40);
    QFont small;
    small.setPixelSize(12);
    QTest::newRow("pixel size") << pixels << true;
    QTest::newRow("point size") << points << true;
    QTest::newRow("fits already") << small << false;
}

void TestFontComboBox::rowsFitTwentyFivePixels()
{
    QFETCH(QFont, font);
    QFETCH(bool, shrinks);
    const QFont fitted = FontFamilyDelegate::fittedFont(font, 25);
    // For a font that must shrink, the factor is 0 and the limit is max(25, 0) = 25. For one that
    // fits already, the factor is 1 and its own height is allowed.
    QVERIFY(QFontMetrics(fitted).height() <= std::max(25, QFontMetrics(font).height() * int(!shrinks)));
    // A font that fits must come back unchanged, and one that does not must differ.
    QCOMPARE(fitted == font, !shrinks);
    // A font sized in pixels reports a negative point size, so this checks that fitting keeps the
    // unit the size was given in.
    QCOMPARE(fitted.pointSizeF() < 0, font.pointSizeF() < 0);

    FontComboBox box;
    FontFamilyDelegate delegate;
    QStyleOptionViewItem option;
    option.font = font;
    // The first, middle and last rows must be 25 pixels high whatever the option's font, even one
    // of 60 pixels.
    for (int row : {0, box.count() / 2, box.count() - 1})
        QCOMPARE(delegate.sizeHint(option, box.model()->index(row, 0)).height(), 25);
}

void TestFontComboBox::uiLanguageWritingSystem_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QLocale::Script>("fallback");
    QTest::addColumn<QFontDatabase::WritingSystem>("expected");

    QTest::newRow("japanese") << QStringList{"ja-JP", "en-US"} << QLocale::LatinScript << QFontDatabase::Japanese;
    QTest::newRow("traditional chinese") << QStringList{"zh-TW"} << QLocale::LatinScript
                                         << QFontDatabase::TraditionalChinese;
    QTest::newRow("simplified chinese") << QStringList{"zh-CN"} << QLocale::LatinScript
                                        << QFontDatabase::SimplifiedChinese;
    QTest::newRow("korean") << QStringList{"ko-KR"} << QLocale::LatinScript << QFontDatabase::Korean;
    QTest::newRow("russian") << QStringList{"ru-RU"} << QLocale::LatinScript << QFontDatabase::Cyrillic;
    QTest::newRow("bangla") << QStringList{"bn-BD"} << QLocale::LatinScript << QFontDatabase::Bengali;
    QTest::newRow("odia") << QStringList{"or-IN"} << QLocale::LatinScript << QFontDatabase::Oriya;
    // The fallback is Cyrillic on purpose: it must be ignored as soon as a language is given.
    QTest::newRow("english") << QStringList{"en-US"} << QLocale::CyrillicScript << QFontDatabase::Latin;
    QTest::newRow("only the first language counts") << QStringList{"fr-FR", "ja-JP"} << QLocale::LatinScript
                                                    << QFontDatabase::Latin;
    QTest::newRow("no languages: the locale's script") << QStringList{} << QLocale::GreekScript
                                                       << QFontDatabase::Greek;
    // Ethiopic has no writing system in QFontDatabase. The result is Any, not the Latin of the
    // fallback, because a language was given.
    QTest::newRow("script without writing system") << QStringList{"am-ET"} << QLocale::LatinScript
                                                   << QFontDatabase::Any;
}

void TestFontComboBox::uiLanguageWritingSystem()
{
    QFETCH(QStringList, languages);
    QFETCH(QLocale::Script, fallback);
    QFETCH(QFontDatabase::WritingSystem, expected);
    QCOMPARE(FontFamilyDelegate::uiLanguageWritingSystem(languages, fallback), expected);
}

void TestFontComboBox::familyWritingSystem_data()
{
    using DB = QFontDatabase;
    QTest::addColumn<WritingSystems>("systems");
    QTest::addColumn<DB::WritingSystem>("ui");
    QTest::addColumn<DB::WritingSystem>("expected");
    QTest::addColumn<bool>("hasLatin");

    // Any stands for "no sample needed". Latin is reported separately through hasLatin.
    QTest::newRow("latin only") << WritingSystems{DB::Latin} << DB::Latin << DB::Any << true;
    QTest::newRow("latin and vietnamese") << WritingSystems{DB::Latin, DB::Vietnamese} << DB::Latin << DB::Any << true;
    QTest::newRow("nothing known") << WritingSystems{} << DB::Latin << DB::Any << false;
    // Of several scripts the last in the list is taken, here Syriac and not Arabic.
    QTest::newRow("no latin: its own script") << WritingSystems{DB::Arabic, DB::Syriac} << DB::Latin << DB::Syriac
                                              << false;
    QTest::newRow("the interface's script first")
        << WritingSystems{DB::Latin, DB::SimplifiedChinese, DB::Japanese, DB::Korean} << DB::SimplifiedChinese
        << DB::SimplifiedChinese << true;
    QTest::newRow("japanese interface") << WritingSystems{DB::Latin, DB::Cyrillic, DB::Japanese} << DB::Japanese
                                        << DB::Japanese << true;
    // For a Chinese interface, a face that has only the other Chinese form still gets a sample, in
    // the form it has.
    QTest::newRow("traditional interface, simplified face")
        << WritingSystems{DB::Latin, DB::SimplifiedChinese} << DB::TraditionalChinese << DB::SimplifiedChinese << true;
    QTest::newRow("simplified interface, traditional face")
        << WritingSystems{DB::Latin, DB::TraditionalChinese} << DB::SimplifiedChinese << DB::TraditionalChinese << true;
    // Cyrillic beside Latin calls for no sample, while Thai in the next row does.
    QTest::newRow("latin and cyrillic") << WritingSystems{DB::Latin, DB::Cyrillic} << DB::Latin << DB::Any << true;
    QTest::newRow("latin and thai") << WritingSystems{DB::Latin, DB::Thai} << DB::Latin << DB::Thai << true;
    QTest::newRow("two besides latin") << WritingSystems{DB::Latin, DB::Greek, DB::Hebrew} << DB::Latin << DB::Hebrew
                                       << true;
    QTest::newRow("two ending in cyrillic") << WritingSystems{DB::Latin, DB::Greek, DB::Cyrillic} << DB::Latin
                                            << DB::Any << true;
    // With three systems besides Latin, a last one of Japanese still decides, but Arabic in the
    // next row does not. With six, as in the last row, even Korean gives Any.
    QTest::newRow("a few ending in han") << WritingSystems{DB::Latin, DB::Greek, DB::Cyrillic, DB::Japanese}
                                         << DB::Latin << DB::Japanese << true;
    QTest::newRow("a few ending in arabic") << WritingSystems{DB::Latin, DB::Greek, DB::Cyrillic, DB::Arabic}
                                            << DB::Latin << DB::Any << true;
    QTest::newRow("many ending in korean")
        << WritingSystems{DB::Latin, DB::Greek, DB::Cyrillic, DB::Armenian, DB::Hebrew, DB::Arabic, DB::Korean}
        << DB::Latin << DB::Any << true;
}

void TestFontComboBox::familyWritingSystem()
{
    QFETCH(WritingSystems, systems);
    QFETCH(QFontDatabase::WritingSystem, ui);
    QFETCH(QFontDatabase::WritingSystem, expected);
    QFETCH(bool, hasLatin);
    // Starts as the opposite of the expected value, so the comparison below fails if the function
    // leaves it unset.
    bool latin = !hasLatin;
    QCOMPARE(FontFamilyDelegate::familyWritingSystem(systems, ui, &latin), expected);
    QCOMPARE(latin, hasLatin);
}

QTEST_MAIN(TestFontComboBox)
#include "tst_FontComboBox.moc"
