#pragma once
// A scale on a pseudo-terminal: the till opens devicePath() as its scale port; each "W" it writes is
// answered with the next scripted answer, in pieces and after pauses as scripted, or not at all.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <deque>
#include <vector>

class QSocketNotifier;

namespace testsupport {

class ScaleSimulator : public QObject {
    Q_OBJECT
public:
    struct Piece {
        QByteArray bytes;
        int afterMs = 0; // pause before this piece
    };
    using Answer = std::vector<Piece>; // empty: the scale stays silent

    ScaleSimulator();
    ~ScaleSimulator() override;

    bool ready() const { return master_ >= 0; }
    QString devicePath() const { return path_; }
    void queue(Answer answer) { answers_.push_back(std::move(answer)); }
    const QByteArray& received() const { return received_; } // what the till wrote

private:
    void readRequests();
    void answer(const Answer& a);

    int master_ = -1;
    int slave_ = -1; // kept open so the terminal stays up between the till's openings
    QString path_;
    QSocketNotifier* notifier_ = nullptr;
    std::deque<Answer> answers_;
    QByteArray received_;
};

} // namespace testsupport
