#pragma once

#include <functional>

class CMainFrame;

// Routes the serial control's communication events (theApp.m_comm) to the main frame's
// OnCommEvent. The send event is handled at once on the control's thread: it only sets the
// send-done flag, which a sender may be polling on the window thread. Every other event is
// handed to postToWindow, which runs it on the window thread (without one, at once).
// A null frame disconnects; once that returns no event reaches the frame, but work already
// posted still will: the window drops it when it goes away.
void ConnectCommEvents(CMainFrame* pFrame,
                       std::function<void(std::function<void()>)> postToWindow = {});
