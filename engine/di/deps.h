#pragma once
namespace Engine { template <class... T> struct Deps {}; }
