local city = {id = 1001, title = "City"}

function city.enter()
    CameraManager.Instance:getCamera(SceneType.CITY).transform.position = Vector3.new(0, 60, -60)
end

function city.leave() end

return city
