-- Teodor, the marksman: keeps about seven blocks from his target on the same
-- floor, stands still to shoot, jumps over shots coming at him, hoards
-- weapons and bonuses, and backs off when he is badly hurt.
STYLE = {
  distance = 7,          -- blocks he likes to keep from his target
  distanceWeight = 0.6,  -- how much that distance matters
  rowWeight = 2.5,       -- how much being on the target's row matters
  walkCost = 0.25,       -- cost of one step of the way
  lineBonus = 4,         -- pull of a place with a clear shot
  bonusPull = 6,         -- pull of a bonus
  weaponPull = 14,       -- pull of a lying weapon, when he needs one
  lowAmmo = 5,           -- fewer bullets than this and he looks for a weapon
  fleeLife = 0.35,       -- life below which he runs away
  aim = 0.5,             -- rows apart that still count as in line
  replan = 20,           -- steps between two decisions
  dodges = true,         -- jumps over shots coming at him
  holdFire = true,       -- stands still while he shoots
}

--@include bots/core.lua
