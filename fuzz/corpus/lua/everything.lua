local seen = 0
function roundStart(round)
  script.console.print("start " .. round.player.name .. " " .. #round.otherPlayers)
  local level = round.level
  for x = -1, level.width do
    local block = level.blockAt(x, 0.5)
    if block and block.water then seen = seen + 1 end
  end
end
function roundUpdate(round, time)
  local me = round.player
  if me.alive and me.weapon then
    if me.reloadTime <= 0 then me.pressShoot() end
    if me.centre.x < round.level.width / 2 then me.pressRight() else me.pressLeft() end
  end
  for _, shot in ipairs(round.shots) do
    if shot.powerful then me.pressUp() end
    script.console.print(shot.player .. shot.weapon.name .. shot.velocity.x)
  end
  if me.bonus then me.pressPick() end
  if round.level.raisingWater and me.air < 0.5 then me.pressUp() end
  if time % 100 == 0 then me.pressDown(); me.pressStatus() end
end
function roundEnd(round, time)
  script.console.print(string.format("%s %d %d %g", person.name, time, seen, round.player.life))
end
