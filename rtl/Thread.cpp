#include "rtl/Thread.h"

#include <process.h>

#include <deque>

#include "rtl/UtilWindow.h"

namespace {

// The program starts on the main thread, so this runs there.
const DWORD gMainThreadID = GetCurrentThreadId();

constexpr UINT WM_SYNC_WAKE = WM_USER + 1;

struct TSyncRecord {
  std::function<void()> Method;
  std::exception_ptr Error;
  HANDLE Done = nullptr;
};

// The queue of synchronised calls and what wakes the main thread for them.
struct TSyncQueue {
  CRITICAL_SECTION Lock;
  std::deque<TSyncRecord*> Calls;
  HANDLE Event;       // set while Calls is not empty
  HWND Window = nullptr;
  TSyncQueue() {
    InitializeCriticalSection(&Lock);
    Event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  }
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
  EnterCriticalSection(&q.Lock);
  q.Window = wnd;
  LeaveCriticalSection(&q.Lock);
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
  EnterCriticalSection(&q.Lock);
  calls.swap(q.Calls);
  ResetEvent(q.Event);
  LeaveCriticalSection(&q.Lock);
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
  TSyncRecord call;
  call.Method = Method;
  call.Done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!call.Done) throw EThread("Thread Error: cannot synchronize");
  TSyncQueue& q = Queue();
  EnterCriticalSection(&q.Lock);
  q.Calls.push_back(&call);
  SetEvent(q.Event);
  HWND wnd = q.Window;
  LeaveCriticalSection(&q.Lock);
  if (wnd) PostMessageA(wnd, WM_SYNC_WAKE, 0, 0);
  WaitForSingleObject(call.Done, INFINITE);
  CloseHandle(call.Done);
  if (call.Error) std::rethrow_exception(call.Error);
}

void TThread::Synchronize(const std::function<void()>& Method) { Synchronize(this, Method); }

TThread::TThread(bool CreateSuspended) {
  EnsureSyncWindow();
  unsigned id = 0;
  uintptr_t h = _beginthreadex(nullptr, 0, &ThreadProc, this,
                               CREATE_SUSPENDED, &id);
  if (!h) throw EThread("Thread creation error: " + std::to_string(GetLastError()));
  FHandle = reinterpret_cast<HANDLE>(h);
  FThreadID = id;
  FSuspended = true;
  // Started only now, so Execute never sees a half-made object.
  if (!CreateSuspended) Resume();
}

TThread::~TThread() {
  if (FHandle && GetCurrentThreadId() != FThreadID && !FFinished) {
    // Execute (a method of the derived object, already gone) must not run now.
    FDestroying = true;
    FTerminated = true;
    if (FSuspended) {
      DWORD count;
      do count = ResumeThread(FHandle);
      while (count != static_cast<DWORD>(-1) && count > 1);
      FSuspended = false;
    }
    WaitFor();
  }
  if (FHandle) CloseHandle(FHandle);
}

unsigned __stdcall TThread::ThreadProc(void* Param) {
  auto* self = static_cast<TThread*>(Param);
  if (!self->FTerminated) {
    try {
      self->Execute();
    } catch (...) {
      self->FFatalException = std::current_exception();
    }
  }
  bool freeThread = self->FFreeOnTerminate;
  unsigned result = static_cast<unsigned>(self->ReturnValue);
  if (!self->FDestroying && self->OnTerminate) {
    try {
      self->Synchronize([self] { self->OnTerminate(self); });
    } catch (...) {
      // A failing handler must not take the thread's end with it.
    }
  }
  self->FFinished = true;
  if (freeThread) delete self;
  return result;
}

void TThread::Resume() {
  DWORD count = ResumeThread(FHandle);
  if (count == 1) FSuspended = false;
}

void TThread::Suspend() {
  FSuspended = true;
  SuspendThread(FHandle);
}

void TThread::Terminate() { FTerminated = true; }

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
