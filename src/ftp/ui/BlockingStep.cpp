/*
 * Runs a step on a new worker thread while a local event loop keeps the calling thread's events
 * flowing, and returns once the step has finished.
 */
#include "ftp/ui/BlockingStep.h"

#include <QEventLoop>
#include <QThread>

#include <memory>

namespace tekvora::ftp {

void runKeepingEventsFlowing(const std::function<void()> &step)
{
    QEventLoop loop;
    std::unique_ptr<QThread> worker(QThread::create(step));
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    loop.exec();
    worker->wait();
}

} // namespace tekvora::ftp
