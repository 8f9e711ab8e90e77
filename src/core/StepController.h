#pragma once
#include <deque>
#include <span>

namespace Velmora {

// Something that runs one step of a sequence under a StepController.
class ISteppable {
public:
    virtual ~ISteppable() = default;
    // Whether there is a step to run at all; steps without one are never queued.
    virtual bool HasStep() = 0;
    virtual void StartStep() = 0;
    virtual bool CanStartStep() = 0;
    // Whether the running step has finished.
    virtual bool ShouldNextStep() = 0;
};

class IStepListener {
public:
    virtual ~IStepListener() = default;
    virtual void OnStartStep(ISteppable& theStep) = 0;
    virtual void OnStopStep(ISteppable& theStep) = 0;
};

// Runs queued steps one after another: each step is started when it says it can start and
// dropped once it says it has finished, so a step takes at least two updates.
class StepController final {
public:
    explicit StepController(IStepListener* listener) : m_listener(listener) {}
    StepController(IStepListener* listener, std::span<ISteppable* const> steps) : m_listener(listener) {
        AddSteps(steps);
    }

    // Replaces the one listener.
    void AddListener(IStepListener* listener) { m_listener = listener; }
    // Refused for null, for objects without a step, and for objects already queued.
    bool AddStep(ISteppable* steppable);
    void AddSteps(std::span<ISteppable* const> steps) {
        for (ISteppable* s : steps) AddStep(s);
    }
    // Called once per frame by the owner; false when there is nothing left to run.
    bool UpdateStepController();

    size_t Count() const { return m_steps.size(); }
    bool HasStarted() const { return m_hasStarted; }

private:
    IStepListener* m_listener = nullptr;
    std::deque<ISteppable*> m_steps;
    bool m_hasStarted = false;
};

}  // namespace Velmora
