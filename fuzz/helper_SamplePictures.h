#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A small real picture of one of the formats the program reads, named for the seed it goes into.
struct SamplePicture
{
    QString name;
    QByteArray bytes;
};

// One small picture (16 x 16, colours and transparency that differ across it) of every format the
// program reads: Qt's writers for the formats Qt reads, drawings written here, and the image
// library's writers for the formats only it reads (those its security policy lets the program
// read). Kinds a reader treats apart come as pictures of their own: 8- and 16-bit, gray and
// palette PNG, interlaced PNG, baseline, progressive and gray JPEG, lossy and lossless WebP.
// Needs the GUI application; formats whose writer is missing here are left out.
QList<SamplePicture> samplePictures();

// Seeds of the picture targets: the sample pictures whose names start with one of the prefixes,
// and the pictures committed for the test suite (tests/data/images and below) whose file names
// match one of the wildcard patterns.
QList<QByteArray> pictureSeeds(const QStringList& prefixes, const QStringList& testPictures = {});
