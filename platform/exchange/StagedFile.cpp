/*
 * Gives an export a temporary file to write and swaps it in at commit(); without a commit the
 * destructor deletes it. It sits in the target's own directory, so the rename stays on one volume.
 */
#include "exchange/StagedFile.h"

#include "exchange/ExchangeError.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace exchange {

StagedFile::StagedFile(QString target, const QString& suffix) : target_(std::move(target))
{
    const QFileInfo info(target_);
    temp_ = info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.'
          + QUuid::createUuid().toString(QUuid::Id128).left(8) + u'.' + suffix;
}

StagedFile::~StagedFile()
{
    if (!done_)
        QFile::remove(temp_);
}

QByteArray StagedFile::nativePath() const
{
    return QFile::encodeName(temp_);
}

void StagedFile::commit()
{
    // QFile::rename does not overwrite an existing file.
    QFile::remove(target_);
    if (!QFile::rename(temp_, target_))
        throw ExchangeError(QStringLiteral("No se puede escribir el archivo %1.").arg(target_));
    done_ = true;
}

} // namespace exchange
