#pragma once
// An array that owns its elements, with the index operations of the class library's object
// arrays. GetAt and operator[] hand out plain pointers; taking an element out without deleting
// it (Detach) hands over ownership. Indices are checked: a bad one throws std::out_of_range.

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

template <typename T>
class COwnedArray {
public:
    COwnedArray() = default;
    COwnedArray(const COwnedArray&) = delete;
    COwnedArray& operator=(const COwnedArray&) = delete;
    COwnedArray(COwnedArray&&) noexcept = default;
    COwnedArray& operator=(COwnedArray&&) noexcept = default;

    int GetSize() const { return static_cast<int>(m_data.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_data.empty(); }

    T* GetAt(int i) const { return m_data.at(Check(i)).get(); }
    T* operator[](int i) const { return GetAt(i); }

    int Add(std::unique_ptr<T> p) {
        m_data.push_back(std::move(p));
        return GetSize() - 1;
    }
    void InsertAt(int i, std::unique_ptr<T> p) {
        if (i < 0 || i > GetSize())
            throw std::out_of_range("array insert position");
        m_data.insert(m_data.begin() + i, std::move(p));
    }
    // Takes the element out of the array; the caller owns it.
    std::unique_ptr<T> Detach(int i) {
        Check(i);
        std::unique_ptr<T> p = std::move(m_data[i]);
        m_data.erase(m_data.begin() + i);
        return p;
    }
    // Removes and destroys the element.
    void RemoveAt(int i) { Detach(i).reset(); }
    // Destroys every element, in order, then empties the array.
    void RemoveAll() {
        std::vector<std::unique_ptr<T>> old = std::move(m_data);
        m_data.clear();
        for (auto& p : old)
            p.reset();
    }
    // Index of the element, -1 when it is not held here.
    int IndexOf(const T* p) const {
        for (int i = 0; i < GetSize(); ++i)
            if (m_data[i].get() == p)
                return i;
        return -1;
    }

    // Iteration yields plain pointers.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T**;
        using reference = T*;
        explicit const_iterator(typename std::vector<std::unique_ptr<T>>::const_iterator it)
            : m_it(it) {}
        T* operator*() const { return m_it->get(); }
        const_iterator& operator++() {
            ++m_it;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++m_it;
            return old;
        }
        bool operator==(const const_iterator& o) const { return m_it == o.m_it; }

    private:
        typename std::vector<std::unique_ptr<T>>::const_iterator m_it;
    };
    const_iterator begin() const { return const_iterator(m_data.begin()); }
    const_iterator end() const { return const_iterator(m_data.end()); }

private:
    size_t Check(int i) const {
        if (i < 0 || i >= GetSize())
            throw std::out_of_range("array index");
        return static_cast<size_t>(i);
    }

    std::vector<std::unique_ptr<T>> m_data;
};
