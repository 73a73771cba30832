#pragma once

#include <functional>
#include <string>

namespace varnel {

enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

struct Message {
    std::string text;
    Buttons buttons = Buttons::Ok;
};

// What a front end (the window, or the headless host of the tests and the simulator)
// provides to the table. Nothing here blocks: a wait asks for an alarm and returns, a
// message box is shown and its answer comes back through Table::answerMessage.
class Host {
public:
    virtual ~Host() = default;

    // Monotonic time in seconds.
    virtual double now() = 0;
    // Call Table::onAlarm() once now() has reached `time`; replaces any earlier request.
    virtual void wakeAt(double time) = 0;
    // Show a modal message box; the answer arrives through Table::answerMessage.
    virtual void showMessage(const Message& message) = 0;
    // Something of the table state has changed: redraw.
    virtual void tableChanged() = 0;
    // The program is to end: close the window once the current call has returned.
    virtual void shutDown() = 0;

    // A wait of the flow until `time` may end at once when nothing else can happen at the
    // front end before then: the front end moves its clock to `time` itself, as its alarm
    // would, and answers true. The window never does; a headless host does while asked to
    // run ahead.
    virtual bool passTo(double time) {
        (void)time;
        return false;
    }

    // The clock is to read `time` from now on and run on from there: a hand played again
    // from its journal goes on at the journal's time, so that every wait it has running
    // keeps what was left of it. A front end whose clock cannot be set answers false.
    virtual bool setClock(double time) {
        (void)time;
        return false;
    }

    // Runs `work`, a long computation that touches nothing but what it owns, away from the
    // event loop where the front end can (the window: on a worker thread). Returns false when
    // it has already run it here; true when it will call `done` on the event loop once the
    // work has finished. `done` may then find the computation abandoned and do nothing.
    virtual bool compute(std::function<void()> work, std::function<void()> done) {
        (void)done;
        work();
        return false;
    }
};

}  // namespace varnel
