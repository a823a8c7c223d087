#include "rtl/Thread.h"

#include <process.h>

#include <deque>
#include <mutex>

#include "rtl/Component.h"
#include "rtl/UtilWindow.h"
#include "rtl/WinScope.h"

namespace {

// The program starts on the main thread, so this runs there.
const DWORD gMainThreadID = GetCurrentThreadId();

constexpr UINT WM_SYNC_WAKE = WM_USER + 1;

struct TSyncRecord {
  TThread* Thread = nullptr;
  std::function<void()> Method;
  std::exception_ptr Error;
  HANDLE Done = nullptr;
};

// The queue of synchronised calls and what wakes the main thread for them.
struct TSyncQueue {
  std::mutex Lock;  // guards Calls and Window
  std::deque<TSyncRecord*> Calls;
  HANDLE Event = CreateEventA(nullptr, TRUE, FALSE, nullptr);  // set while Calls is not empty
  HWND Window = nullptr;
};

TSyncQueue& Queue() {
  static TSyncQueue* q = new TSyncQueue();  // lives as long as any thread may use it
  return *q;
}

// Made on the main thread the first time a thread object is made there;
// posting to it wakes a message loop waiting in GetMessage.
void EnsureSyncWindow() {
  if (GetCurrentThreadId() != gMainThreadID) return;
  TSyncQueue& q = Queue();
  if (q.Window) return;
  HWND wnd = AllocateHWnd([](HWND w, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg == WM_SYNC_WAKE) {
      CheckSynchronize();
      return 0;
    }
    return DefWindowProcA(w, msg, wp, lp);
  });
  std::lock_guard<std::mutex> hold(q.Lock);
  q.Window = wnd;
}

int WinPriority(TThreadPriority p) {
  static const int map[] = {THREAD_PRIORITY_IDLE,   THREAD_PRIORITY_LOWEST,  THREAD_PRIORITY_BELOW_NORMAL,
                            THREAD_PRIORITY_NORMAL, THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST,
                            THREAD_PRIORITY_TIME_CRITICAL};
  return map[p];
}

}  // namespace

DWORD MainThreadID() { return gMainThreadID; }

HANDLE SyncEvent() { return Queue().Event; }

bool CheckSynchronize(DWORD Timeout) {
  if (GetCurrentThreadId() != gMainThreadID) return false;
  TSyncQueue& q = Queue();
  if (Timeout) WaitForSingleObject(q.Event, Timeout);
  std::deque<TSyncRecord*> calls;
  {
    std::lock_guard<std::mutex> hold(q.Lock);
    calls.swap(q.Calls);
    ResetEvent(q.Event);
  }
  for (TSyncRecord* call : calls) {
    try {
      call->Method();
    } catch (...) {
      call->Error = std::current_exception();
    }
    SetEvent(call->Done);
  }
  return !calls.empty();
}

void TThread::Synchronize(TThread* AThread, const std::function<void()>& Method) {
  if (GetCurrentThreadId() == gMainThreadID) {
    Method();
    return;
  }
  TOwnedHandle done(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  if (!done) throw EThread("Thread Error: cannot synchronize");
  TSyncRecord call;
  call.Thread = AThread;
  call.Method = Method;
  call.Done = done.Get();
  TSyncQueue& q = Queue();
  HWND wnd;
  {
    std::lock_guard<std::mutex> hold(q.Lock);
    q.Calls.push_back(&call);
    SetEvent(q.Event);
    wnd = q.Window;
  }
  if (wnd) PostMessageA(wnd, WM_SYNC_WAKE, 0, 0);
  WaitForSingleObject(call.Done, INFINITE);
  if (call.Error) std::rethrow_exception(call.Error);
}

void TThread::Synchronize(const std::function<void()>& Method) { Synchronize(this, Method); }

void TThread::RemoveQueuedCalls(TThread* AThread) {
  if (!AThread) return;
  TSyncQueue& q = Queue();
  std::lock_guard<std::mutex> hold(q.Lock);
  for (auto it = q.Calls.begin(); it != q.Calls.end();) {
    if ((*it)->Thread != AThread) {
      ++it;
      continue;
    }
    SetEvent((*it)->Done);
    it = q.Calls.erase(it);
  }
  if (q.Calls.empty()) ResetEvent(q.Event);
}

TThread::TThread(bool CreateSuspended) {
  EnsureSyncWindow();
  unsigned id = 0;
  uintptr_t h = _beginthreadex(nullptr, 0, &ThreadProc, this,
                               CREATE_SUSPENDED, &id);
  if (!h) throw EThread("Thread creation error: " + std::to_string(GetLastError()));
  FHandle = reinterpret_cast<HANDLE>(h);
  FThreadID = id;
  FSuspended.store(true, std::memory_order_release);
  // Resumed only now, with the handle and id set; the derived part is not
  // made yet (see the header).
  if (!CreateSuspended) Resume();
}

TThread::~TThread() {
  if (FHandle && GetCurrentThreadId() != FThreadID && !Finished()) {
    // Execute (a method of the derived object, already gone) must not run
    // now, nor OnTerminate; both flags are seen before the thread resumes.
    FDestroying.store(true, std::memory_order_release);
    FTerminated.store(true, std::memory_order_release);
    if (Suspended()) {
      DWORD count;
      do count = ResumeThread(FHandle);
      while (count != static_cast<DWORD>(-1) && count > 1);
      FSuspended.store(false, std::memory_order_release);
    }
    WaitFor();
  }
  if (FHandle) CloseHandle(FHandle);
}

unsigned __stdcall TThread::ThreadProc(void* Param) {
  auto* self = static_cast<TThread*>(Param);
  if (!self->Terminated()) {
    try {
      self->Execute();
    } catch (...) {
      self->FFatalException = std::current_exception();
    }
  }
  bool freeThread = self->FreeOnTerminate();
  unsigned result = static_cast<unsigned>(self->ReturnValue);
  if (!self->FDestroying.load(std::memory_order_acquire) && self->OnTerminate) {
    try {
      self->Synchronize([self] {
        try {
          self->OnTerminate(self);
        } catch (...) {
          // Shown on the main thread as any handler's failure is.
          if (ApplicationHandleException) ApplicationHandleException();
        }
      });
    } catch (...) {
      // A failing handler must not take the thread's end with it.
    }
  }
  // The last touch of the object unless it frees itself: once the owner
  // sees this, it may free the object while this thread is still ending.
  self->FFinished.store(true, std::memory_order_release);
  if (freeThread) delete self;
  return result;
}

void TThread::Resume() {
  DWORD count = ResumeThread(FHandle);
  if (count == 1) FSuspended.store(false, std::memory_order_release);
}

void TThread::Suspend() {
  FSuspended.store(true, std::memory_order_release);
  SuspendThread(FHandle);
}

void TThread::Terminate() { FTerminated.store(true, std::memory_order_release); }

uint32_t TThread::WaitFor() {
  if (GetCurrentThreadId() == gMainThreadID) {
    // Keep running synchronised calls (and sent messages), or a worker
    // waiting in Synchronize would never end.
    HANDLE handles[2] = {FHandle, SyncEvent()};
    for (;;) {
      DWORD r = MsgWaitForMultipleObjects(2, handles, FALSE, INFINITE, QS_SENDMESSAGE);
      if (r == WAIT_OBJECT_0 || r == WAIT_FAILED) break;
      if (r == WAIT_OBJECT_0 + 1) CheckSynchronize();
      else {
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
      }
    }
  } else {
    WaitForSingleObject(FHandle, INFINITE);
  }
  DWORD code = 0;
  GetExitCodeThread(FHandle, &code);
  return code;
}

TThreadPriority TThread::Priority() const {
  int p = GetThreadPriority(FHandle);
  for (int i = tpIdle; i <= tpTimeCritical; ++i)
    if (WinPriority(static_cast<TThreadPriority>(i)) == p) return static_cast<TThreadPriority>(i);
  return tpNormal;
}

void TThread::SetPriority(TThreadPriority Value) { SetThreadPriority(FHandle, WinPriority(Value)); }
