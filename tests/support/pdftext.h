#pragma once

#include <QProcess>
#include <QString>

// The text of a PDF as pdftotext lays it out, whitespace runs made single
// spaces, so that a table row reads as one line of words.
inline QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError());
    // NFKC: the typesetter joins "fi" into one ligature glyph.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).simplified();
}
