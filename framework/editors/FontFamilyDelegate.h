#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>

// Draws a row of the font family list: the name in its own face when that face has Latin letters,
// and, at the right-hand end, a sample of the script the face is meant for. Every row is 25 pixels
// high; a face whose lines are taller is drawn smaller.
class FontFamilyDelegate : public QStyledItemDelegate
{
public:
    // What a row shows, worked out afresh for every row and never stored.
    struct Preview
    {
        QFont displayFont; // the name is drawn in it
        QFont familyFont;  // the option's font with only the family
        QString sample;    // empty, or Qt's sample of the face's writing system
    };

    explicit FontFamilyDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static Preview familyPreview(const QStyleOptionViewItem& option, const QString& family);

    // The writing system of the user interface's first language (the locale's own script when there
    // is none); Any for a script that has no writing system of its own.
    static QFontDatabase::WritingSystem uiLanguageWritingSystem(const QStringList& uiLanguages,
                                                                QLocale::Script fallback);
    static QFontDatabase::WritingSystem writingSystemOfScript(QLocale::Script script);
    // Which script a family with these writing systems is shown in, for an interface written in
    // uiSystem; Any when its name alone says enough. hasLatin tells whether it can show the name.
    static QFontDatabase::WritingSystem familyWritingSystem(QList<QFontDatabase::WritingSystem> systems,
                                                            QFontDatabase::WritingSystem uiSystem, bool* hasLatin);
    // The font shrunk so that its lines fit a row of the height; unchanged when they already do.
    static QFont fittedFont(const QFont& font, int rowHeight);

    static constexpr int rowHeight = 25;
};
