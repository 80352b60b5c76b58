/*
 * Keeps the name-to-class table through which a stored class name leads back to its CRuntimeClass,
 * and answers kinship questions by walking the base class chain. Register and FromName share the
 * table under one mutex.
 */
#include "platform/core/Object.h"

#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace {

// Built on first use, because registrars run during static initialisation, where the order between
// source files is not fixed.
std::map<std::string, const CRuntimeClass*>& Registry() {
    static std::map<std::string, const CRuntimeClass*> registry;
    return registry;
}

std::mutex& RegistryMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF,
                                             nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const {
    return &classCObject;
}

void CObject::Serialize(CArchive&) {}

bool CObject::IsKindOf(const CRuntimeClass* pClass) const {
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

// A class counts as derived from itself; a null pBase gives false.
bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBase) const {
    for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass) {
        if (c == pBase)
            return true;
    }
    return false;
}

void CRuntimeClass::Register(const CRuntimeClass* pClass) {
    std::lock_guard lock(RegistryMutex());
    auto [it, inserted] = Registry().emplace(pClass->m_lpszClassName, pClass);
    // Registering the same object again is harmless; only a different one under the name throws.
    if (!inserted && it->second != pClass) {
        throw std::logic_error(std::string("two stored classes named ") + pClass->m_lpszClassName);
    }
}

const CRuntimeClass* CRuntimeClass::FromName(const char* name) {
    std::lock_guard lock(RegistryMutex());
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}
