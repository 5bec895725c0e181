/*
 * Draws a list row for a font family: the name, in the family's own face when that face has Latin
 * letters, and for some families a script sample at the right edge. Painting and measuring both
 * start from familyPreview, which asks the font database for the family's writing systems and lets
 * familyWritingSystem pick the one to sample, with the user's interface language taking
 * precedence. Nothing is cached, so each call queries the database again.
 */
#include "editors/FontFamilyDelegate.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

QFontDatabase::WritingSystem systemUiWritingSystem()
{
    const QLocale system = QLocale::system();
    return FontFamilyDelegate::uiLanguageWritingSystem(system.uiLanguages(), system.script());
}

} // namespace

FontFamilyDelegate::FontFamilyDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

// Any stands for a script without a counterpart here. Chinese has two entries because
// QFontDatabase treats simplified and traditional as separate systems.
QFontDatabase::WritingSystem FontFamilyDelegate::writingSystemOfScript(QLocale::Script script)
{
    using WS = QFontDatabase;
    switch (script) {
    case QLocale::ArabicScript: return WS::Arabic;
    case QLocale::ArmenianScript: return WS::Armenian;
    case QLocale::BanglaScript: return WS::Bengali;
    case QLocale::CyrillicScript: return WS::Cyrillic;
    case QLocale::DevanagariScript: return WS::Devanagari;
    case QLocale::GeorgianScript: return WS::Georgian;
    case QLocale::GreekScript: return WS::Greek;
    case QLocale::GujaratiScript: return WS::Gujarati;
    case QLocale::GurmukhiScript: return WS::Gurmukhi;
    case QLocale::HebrewScript: return WS::Hebrew;
    case QLocale::JapaneseScript: return WS::Japanese;
    case QLocale::KannadaScript: return WS::Kannada;
    case QLocale::KhmerScript: return WS::Khmer;
    case QLocale::KoreanScript: return WS::Korean;
    case QLocale::LaoScript: return WS::Lao;
    case QLocale::LatinScript: return WS::Latin;
    case QLocale::MalayalamScript: return WS::Malayalam;
    case QLocale::MyanmarScript: return WS::Myanmar;
    case QLocale::NkoScript: return WS::Nko;
    case QLocale::OdiaScript: return WS::Oriya;
    case QLocale::OghamScript: return WS::Ogham;
    case QLocale::RunicScript: return WS::Runic;
    case QLocale::SimplifiedHanScript: return WS::SimplifiedChinese;
    case QLocale::SinhalaScript: return WS::Sinhala;
    case QLocale::SyriacScript: return WS::Syriac;
    case QLocale::TamilScript: return WS::Tamil;
    case QLocale::TeluguScript: return WS::Telugu;
    case QLocale::ThaanaScript: return WS::Thaana;
    case QLocale::ThaiScript: return WS::Thai;
    case QLocale::TibetanScript: return WS::Tibetan;
    case QLocale::TraditionalHanScript: return WS::TraditionalChinese;
    default: return WS::Any;
    }
}

QFontDatabase::WritingSystem FontFamilyDelegate::uiLanguageWritingSystem(const QStringList& uiLanguages,
                                                                         QLocale::Script fallback)
{
    // The first language is the user's preferred one: "ru-RU" has Cyrillic script and gives
    // Cyrillic. The fallback counts only when the list is empty.
    const QLocale::Script script = uiLanguages.isEmpty() ? fallback : QLocale(uiLanguages.first()).script();
    return writingSystemOfScript(script);
}

// Returns the system whose sample is worth showing, or Any for none. The list is taken by value
// because Latin and Vietnamese are struck from it; what remains is what the face offers beyond
// Latin letters.
QFontDatabase::WritingSystem FontFamilyDelegate::familyWritingSystem(QList<QFontDatabase::WritingSystem> systems,
                                                                     QFontDatabase::WritingSystem uiSystem,
                                                                     bool* hasLatin)
{
    systems.removeOne(QFontDatabase::Vietnamese);
    const bool latin = systems.removeOne(QFontDatabase::Latin);
    if (hasLatin)
        *hasLatin = latin;
    if (systems.isEmpty())
        return QFontDatabase::Any;
    // Latin is already struck out, so a Latin-script interface finds no match here and the rules
    // below decide.
    if (systems.contains(uiSystem))
        return uiSystem;
    // A face for the other Chinese variant still serves the reader better than an unrelated
    // script.
    if (uiSystem == QFontDatabase::TraditionalChinese && systems.contains(QFontDatabase::SimplifiedChinese))
        return QFontDatabase::SimplifiedChinese;
    if (uiSystem == QFontDatabase::SimplifiedChinese && systems.contains(QFontDatabase::TraditionalChinese))
        return QFontDatabase::TraditionalChinese;

    // QFontDatabase lists writing systems in enum order, so the last is the highest value. The
    // range checks below depend on that order.
    const QFontDatabase::WritingSystem last = systems.last();
    if (!latin)
        return last;
    const qsizetype count = systems.size();
    // Faces made for one script besides Latin show a sample of it; pan-European and pan-Unicode
    // faces, which list many, show only their name.
    if (count == 1 && last > QFontDatabase::Cyrillic)
        return last;
    // Hebrew with Arabic passes and shows Arabic. Greek with Cyrillic fails, because Cyrillic lies
    // below the lower bound, and ends as Any.
    if (count <= 2 && last > QFontDatabase::Armenian && last < QFontDatabase::Vietnamese)
        return last;
    // East Asian faces often carry Greek and Cyrillic too, hence the higher count: Greek, Cyrillic
    // and Japanese make three and show Japanese.
    if (count <= 5 && last >= QFontDatabase::SimplifiedChinese && last <= QFontDatabase::Korean)
        return last;
    return QFontDatabase::Any;
}

FontFamilyDelegate::Preview FontFamilyDelegate::familyPreview(const QStyleOptionViewItem& option,
                                                              const QString& family)
{
    Preview preview;
    preview.displayFont = option.font;
    preview.familyFont = option.font;
    preview.familyFont.setFamilies({family});
    bool hasLatin = false;
    const QFontDatabase::WritingSystem system = familyWritingSystem(
        QFontDatabase::writingSystems(family), systemUiWritingSystem(), &hasLatin);
    // A face without Latin letters may be unable to write its own name, so the name then stays in
    // the view's font and the sample alone uses the face.
    if (hasLatin)
        preview.displayFont = preview.familyFont;
    if (system != QFontDatabase::Any)
        preview.sample = QFontDatabase::writingSystemSample(system);
    return preview;
}

// Shrinks a font in proportion until its line fits the height, and never enlarges it. A 40-pixel
// line in a 20-pixel row gives ratio 0.5, so 12 points become 6.
QFont FontFamilyDelegate::fittedFont(const QFont& font, int height)
{
    const int lineHeight = QFontMetrics(font).height();
    // Guards the division below against a font that reports no height.
    if (lineHeight <= 0)
        return font;
    const double ratio = double(height) / lineHeight;
    if (ratio >= 1)
        return font;
    QFont fitted = font;
    // pointSizeF is -1 for a font sized in pixels, so the size is scaled in the unit it was set
    // in. Truncation could reach 0, which Qt does not accept as a size, hence the minimum of 1.
    if (font.pointSizeF() < 0)
        fitted.setPixelSize(std::max(1, int(font.pixelSize() * ratio)));
    else
        fitted.setPointSize(std::max(1, int(font.pointSizeF() * ratio)));
    return fitted;
}

void FontFamilyDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem row = option;
    const QString family = index.data(Qt::DisplayRole).toString();
    const Preview preview = familyPreview(option, family);
    row.font = fittedFont(preview.displayFont, row.rect.height());
    // The metrics in the option belong to the old font and have to be replaced along with it.
    row.fontMetrics = QFontMetrics(row.font);
    QStyledItemDelegate::paint(painter, row, index);
    if (preview.sample.isEmpty())
        return;
    // The view uses the same painter for other rows, so the font change must not outlast this one.
    painter->save();
    painter->setFont(preview.familyFont);
    painter->drawText(row.rect, Qt::TextSingleLine | Qt::AlignVCenter | Qt::AlignRight, preview.sample);
    painter->restore();
}

QSize FontFamilyDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString family = index.data(Qt::DisplayRole).toString();
    const Preview preview = familyPreview(option, family);
    // Name and sample are not added up; the wider one counts. A name of 120 and a sample of 60
    // give max(120, 70) = 120.
    int width = QFontMetrics(option.font).horizontalAdvance(family);
    if (!preview.sample.isEmpty())
        width = std::max(width, QFontMetrics(preview.familyFont).horizontalAdvance(preview.sample) + 10);
    // The height is the same for each family however tall its face is, which is why paint fits the
    // name's font to the row.
    return QSize(width, rowHeight);
}
