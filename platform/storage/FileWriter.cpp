// The writer's queue and thread. The thread starts with the first job and, at the end of the
// process, finishes every job handed over before it stops.
#include "platform/storage/FileWriter.h"

#include <pthread.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/log/Log.h"

namespace eng {
namespace {
#ifdef __EMSCRIPTEN__
std::atomic<bool> inlineFileJobs{true};
#else
std::atomic<bool> inlineFileJobs{false};
#endif

struct QueuedFileJob {
  FileWriter::Job job;
  std::shared_ptr<std::atomic<int>> state;
};

void RunFileJob(QueuedFileJob& q) {
  bool done = false;
  try {
    done = q.job();
  } catch (const std::exception& e) {
    Log::Error(std::string("A file job failed: ") + e.what());
  } catch (...) {
    Log::Error("A file job failed");
  }
  q.state->store(done ? FileWriter::Ticket::kOk : FileWriter::Ticket::kFailed, std::memory_order_release);
}

#ifndef __EMSCRIPTEN__
class FileJobThread {
 public:
  FileJobThread() : thread_([this] { Run(); }) {}
  // Finishes every job handed over, then ends the thread.
  void Stop() {
    {
      std::lock_guard hold(lock_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  void Add(QueuedFileJob q) {
    {
      std::lock_guard hold(lock_);
      queue_.push_back(std::move(q));
    }
    wake_.notify_one();
  }
  bool Idle() {
    std::lock_guard hold(lock_);
    return queue_.empty() && !busy_;
  }
  void WaitIdle() {
    std::unique_lock hold(lock_);
    idle_.wait(hold, [this] { return queue_.empty() && !busy_; });
  }
  std::mutex& lock() { return lock_; }

 private:
  void Run() {
    std::unique_lock hold(lock_);
    for (;;) {
      wake_.wait(hold, [this] { return stop_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and nothing left to write
      QueuedFileJob q = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
      hold.unlock();
      RunFileJob(q);
      q = {};  // what the job owned goes before it counts as finished
      hold.lock();
      busy_ = false;
      if (queue_.empty()) idle_.notify_all();
    }
  }

  std::mutex lock_;
  std::condition_variable wake_, idle_;
  std::deque<QueuedFileJob> queue_;
  bool busy_ = false, stop_ = false;
  std::thread thread_;
};

std::atomic<FileJobThread*> writerStarted{nullptr};
std::mutex writerCreation;

void StopWriterAtExit() {
  if (FileJobThread* w = writerStarted.exchange(nullptr)) {
    w->Stop();
    delete w;
  }
}

// A forked child (a test's process that is to die mid-save) has none of the parent's threads:
// it leaves the parent's writer and its jobs alone, and starts a writer of its own when it
// hands over a job. The lock is held across the fork, so the child's copy is never caught
// half-changed.
void LockWriterForFork() {
  if (FileJobThread* w = writerStarted.load()) w->lock().lock();
}
void UnlockWriterInParent() {
  if (FileJobThread* w = writerStarted.load()) w->lock().unlock();
}
void LeaveWriterInChild() {
  if (FileJobThread* w = writerStarted.exchange(nullptr)) w->lock().unlock();  // never stopped: its thread is not here
}

FileJobThread& TheFileJobThread() {
  if (FileJobThread* w = writerStarted.load(std::memory_order_acquire)) return *w;
  std::lock_guard hold(writerCreation);
  if (FileJobThread* w = writerStarted.load(std::memory_order_acquire)) return *w;
  static const bool registered = [] {
    // The log's state is made before the end-of-process stop is registered, so it outlives the
    // jobs that finish then (they may log).
    { LogCapture touch; }
    std::atexit(StopWriterAtExit);
    pthread_atfork(LockWriterForFork, UnlockWriterInParent, LeaveWriterInChild);
    return true;
  }();
  (void)registered;
  auto* w = new FileJobThread;
  writerStarted.store(w, std::memory_order_release);
  return *w;
}
#endif
}  // namespace

FileWriter::Ticket FileWriter::Submit(Job job) {
  Ticket t;
  t.state_ = std::make_shared<std::atomic<int>>(Ticket::kPending);
  QueuedFileJob q{std::move(job), t.state_};
#ifdef __EMSCRIPTEN__
  RunFileJob(q);
#else
  if (inlineFileJobs.load(std::memory_order_relaxed)) {
    // Jobs handed over earlier still go first.
    WaitIdle();
    RunFileJob(q);
  } else {
    TheFileJobThread().Add(std::move(q));
  }
#endif
  return t;
}

bool FileWriter::Idle() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  FileJobThread* w = writerStarted.load(std::memory_order_acquire);
  return !w || w->Idle();
#endif
}

void FileWriter::WaitIdle() {
#ifndef __EMSCRIPTEN__
  if (FileJobThread* w = writerStarted.load(std::memory_order_acquire)) w->WaitIdle();
#endif
}

void FileWriter::SetInline(bool on) { inlineFileJobs.store(on, std::memory_order_relaxed); }
bool FileWriter::Inline() { return inlineFileJobs.load(std::memory_order_relaxed); }

}  // namespace eng
