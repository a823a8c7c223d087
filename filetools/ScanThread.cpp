#include "filetools/ScanThread.h"

TScanThread::TScanThread() : TThread(true) {}

TScanThread::~TScanThread() {
  Terminate();
  WaitFor();
}
