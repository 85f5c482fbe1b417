// A 64-bit hash built one value at a time, for telling apart what a redraw
// computed or painted from what the last one did (never stored), and a table
// of values by such hashes.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/Color.h"

namespace fw {

struct Hash64 {
    uint64_t h = 0x243F6A8885A308D3ull;

    Hash64() = default;
    explicit Hash64(uint64_t depart) : h(depart) {}

    void Add(uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    void Add(double v) { Add(std::bit_cast<uint64_t>(v)); }
    void Add(int v) { Add(static_cast<uint64_t>(static_cast<uint32_t>(v))); }
    void Add(Color c) { Add(Bits(c)); }
    // Two values at once, for the bulk of a shape's geometry: their 128-bit
    // product, folded.
    void Add2(uint64_t a, uint64_t b) {
        __extension__ using U128 = unsigned __int128;
        const U128 m = static_cast<U128>(a ^ h ^ 0xA0761D6478BD642Full) * static_cast<U128>(b ^ 0xE7037ED1A0B428DBull);
        h = static_cast<uint64_t>(m) ^ static_cast<uint64_t>(m >> 64);
    }
    void Add2(double a, double b) { Add2(std::bit_cast<uint64_t>(a), std::bit_cast<uint64_t>(b)); }
    static uint64_t Bits(Color c) {
        return static_cast<uint64_t>(c.r) << 16 | static_cast<uint64_t>(c.g) << 8 | c.b;
    }
};

}  // namespace fw

namespace fw {

// A table of 32-bit values by 64-bit key (hashes), by open addressing, made
// for at most `count` keys: it is never more than half full.
class TableParCle {
public:
    struct Case {
        uint64_t cle;  // 0: a free slot
        uint32_t valeur;
    };

    TableParCle() = default;
    TableParCle(size_t count, uint32_t vide) { Vider(count, vide); }

    // Empties the table for at most `count` keys; free slots hold `vide`.
    void Vider(size_t count, uint32_t vide) {
        size_t taille = 16;
        while (taille < 2 * count) taille *= 2;
        masque_ = taille - 1;
        cases_.assign(taille, {0, vide});
    }
    // The slot of the key, given to it when it had none (within the count).
    Case& Poser(uint64_t cle) {
        Case& c = Place(Cle(cle));
        c.cle = Cle(cle);
        return c;
    }
    // The slot of the key, or null.
    Case* Trouver(uint64_t cle) {
        if (cases_.empty()) return nullptr;
        Case& c = Place(Cle(cle));
        return c.cle == 0 ? nullptr : &c;
    }
    const Case* Trouver(uint64_t cle) const { return const_cast<TableParCle*>(this)->Trouver(cle); }

private:
    static uint64_t Cle(uint64_t cle) { return cle == 0 ? 1 : cle; }
    // The slot of the key or the free slot where it would go (there always is one).
    Case& Place(uint64_t cle) {
        size_t k = static_cast<size_t>(cle ^ (cle >> 29)) & masque_;
        while (cases_[k].cle != 0 && cases_[k].cle != cle) k = (k + 1) & masque_;
        return cases_[k];
    }
    std::vector<Case> cases_;
    size_t masque_ = 0;
};

}  // namespace fw

namespace fw {

// What a costly computation gave, by what it read (`de`, the bit patterns of
// every value it reads), for the computations of the next runs: a
// computation from the very same values takes its result instead of being
// done again. Those of the last `auPlus` to 2 `auPlus` computations are
// kept, and none of an older `generation` (given with each look-up: when it
// changes, all are let go). Trouver and Garder are for one thread; Calculer
// may be called from any.
template <typename Valeur>
class MemoireDesCalculs {
public:
    explicit MemoireDesCalculs(size_t auPlus) : auPlus_(auPlus) {}

    // The result kept for `de`, or else calcul()'s, kept (computed outside
    // the lock: threads computing at once wait only for the look-ups).
    template <typename F>
    Valeur Calculer(uint64_t generation, std::vector<uint64_t> de, F&& calcul) {
        {
            const std::lock_guard<std::mutex> garde(verrou_);
            if (const Valeur* v = Trouver(generation, de)) return *v;
        }
        Valeur v = calcul();
        const std::lock_guard<std::mutex> garde(verrou_);
        Garder(std::move(de), v);
        return v;
    }

    // The result kept for `de`, or null (valid until the next Garder).
    const Valeur* Trouver(uint64_t generation, const std::vector<uint64_t>& de) {
        if (generation != generation_) {
            recents_.clear();
            anciens_.clear();
            generation_ = generation;
        }
        const uint64_t cle = Cle(de);
        auto it = recents_.find(cle);
        if (it != recents_.end()) return it->second.first == de ? &it->second.second : nullptr;
        it = anciens_.find(cle);
        if (it == anciens_.end() || it->second.first != de) return nullptr;
        // (Taken again, it is among the last computations.)
        std::pair<std::vector<uint64_t>, Valeur> garde = std::move(it->second);
        anciens_.erase(it);
        return &Poser(cle, std::move(garde));
    }
    // Keeps `v`, computed from `de`; the kept result.
    const Valeur& Garder(std::vector<uint64_t> de, Valeur v) {
        const uint64_t cle = Cle(de);
        return Poser(cle, {std::move(de), std::move(v)});
    }

private:
    static uint64_t Cle(const std::vector<uint64_t>& de) {
        Hash64 h;
        for (size_t k = 0; k < de.size(); k += 2) h.Add2(de[k], k + 1 < de.size() ? de[k + 1] : 0);
        h.Add(static_cast<uint64_t>(de.size()));
        return h.h;
    }
    const Valeur& Poser(uint64_t cle, std::pair<std::vector<uint64_t>, Valeur> garde) {
        if (recents_.size() >= auPlus_) {
            anciens_ = std::move(recents_);
            recents_.clear();
        }
        return recents_.insert_or_assign(cle, std::move(garde)).first->second.second;
    }

    size_t auPlus_;
    std::mutex verrou_;
    uint64_t generation_ = 0;
    std::unordered_map<uint64_t, std::pair<std::vector<uint64_t>, Valeur>> recents_, anciens_;
};

}  // namespace fw
