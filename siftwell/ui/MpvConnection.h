// SPDX-License-Identifier: MIT
// The JSON IPC connection to an mpv player (its --input-ipc-server socket): commands go out as
// JSON lines, replies come back to the callback of their request, observed properties and
// events as signals.
#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QLocalSocket>
#include <QObject>
#include <QTimer>
#include <functional>
#include <map>

class CMpvConnection : public QObject {
    Q_OBJECT
public:
    // The answer to a command: whether mpv reported success, and its data.
    using Reply = std::function<void(bool ok, const QJsonValue& data)>;

    explicit CMpvConnection(QObject* parent = nullptr);

    // Connects to the socket at path, trying again for up to seconds while the player starts;
    // connected() or failed() follows.
    void ConnectTo(const QString& path, int seconds = 10);
    bool IsConnected() const;
    // Sends the command (such as ["seek", 12.5, "absolute"]); reply, when given, gets the answer.
    // Nothing is sent while not connected.
    void Command(const QJsonArray& command, Reply reply = nullptr);
    // Has propertyChanged report the property from now on.
    void Observe(const QString& property);
    void Close();

signals:
    void connected();
    // The socket never opened within the time, or closed.
    void failed();
    void disconnected();
    // An observed property changed; data is null while the property is unavailable.
    void propertyChanged(const QString& name, const QJsonValue& data);

private:
    void Read();

    QLocalSocket m_socket;
    QTimer m_retry;
    QString m_path;
    int m_triesLeft = 0;
    qint64 m_nextRequest = 1;
    int m_nextObserver = 1;
    std::map<qint64, Reply> m_replies;
};
