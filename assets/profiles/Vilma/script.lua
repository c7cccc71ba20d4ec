-- Vilma, the hunter: runs straight at the nearest opponent, fires whenever he
-- is in line, and takes whatever bonus lies on her way.
STYLE = {
  distance = 0,          -- blocks she likes to keep from her target
  distanceWeight = 1.0,  -- how much that distance matters
  rowWeight = 1.0,       -- how much being on the target's row matters
  walkCost = 0.15,       -- cost of one step of the way
  lineBonus = 1,         -- pull of a place with a clear shot
  bonusPull = 4,         -- pull of a bonus
  weaponPull = 12,       -- pull of a lying weapon, when she needs one
  lowAmmo = 1,           -- fewer bullets than this and she looks for a weapon
  fleeLife = 0,          -- life below which she runs away (never)
  aim = 0.6,             -- rows apart that still count as in line
  replan = 15,           -- steps between two decisions
  dodges = false,        -- jumps over shots coming at her
  holdFire = false,      -- stands still while she shoots
}

--@include bots/core.lua
