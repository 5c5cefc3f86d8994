#pragma once

#include <functional>
#include <string>

// Two network namespaces joined by a veth pair, made for one test and removed with it
// (also when the test fails). Raw frames and broadcasts of a test stay inside them.
class VethPair {
public:
    // Empty when this process may create namespaces; otherwise the reason it may not.
    static std::string Unavailable();

    VethPair();
    ~VethPair();
    VethPair(const VethPair&) = delete;
    VethPair& operator=(const VethPair&) = delete;

    // Empty when both namespaces and the link are up; otherwise what failed.
    const std::string& Error() const { return m_error; }

    const std::string& NearNamespace() const { return m_near; }
    const std::string& FarNamespace() const { return m_far; }
    const std::string& NearInterface() const { return m_nearIf; }
    const std::string& FarInterface() const { return m_farIf; }
    std::string NearAddress() const { return "10.77.0.1"; }
    std::string FarAddress() const { return "10.77.0.2"; }

private:
    bool Run(const std::string& command);

    std::string m_near, m_far, m_nearIf, m_farIf;
    std::string m_error;
};

// Moves the calling thread into a named namespace; false when it cannot.
bool EnterNamespace(const std::string& name);
// Runs fn on a thread inside the namespace and waits for it; false when the thread
// could not enter (fn did not run).
bool RunInNamespace(const std::string& name, const std::function<void()>& fn);
